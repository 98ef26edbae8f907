#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/WebApiLists.h"

struct LeaderboardPrize;

/// Runs the weekly leaderboard: fetches this week's and last week's lists and the week's start at
/// once, builds their rows, shows the player's place and the time left in the week, and credits
/// and claims the prize of a player who finished last week in the top six.
class LeaderboardMenuController : public engine::Component {
  public:
    /// This week's list request.
    bool isWorking = false;
    std::string responseText, errorMessage;
    /// Last week's list request.
    bool isWorkingLastWeek = false;
    std::string responseTextLastWeek, errorMessageLastWeek;
    /// The claim's score post ("highscore_update_fetch_one.php").
    bool isWorkingHighScore = false;
    std::string responseTextHighScore, errorMessageHighScore;
    /// The claim's record post.
    bool isWorkingU = false;
    std::string responseTextU, errorMessageU;
    /// The week's start request; set while the countdown runs.
    bool isWorkingCountDown = false;
    std::string responseTextCountDown, errorMessageCountDown;

    /// The player's own score in last week's list, which the claim sends.
    int highScoreForUpdate = 0;
    /// The claim's two posts have succeeded; the winnings panel is still to be closed.
    bool leaderboardUpdateIsDone = false, playerUpdateIsDone = false, isReadyForJob = true;

    /// The week's start reply, and now and the week's end in seconds since 1970 (UTC).
    std::string _timeData;
    std::int64_t startTime = 0, endTime = 0;

    /// Scene data: writes the screen's counters from the profile.
    std::function<void()> showCounters;
    /// Scene data: adds the prize of last week's `place`, named by its stored-setting `key`, to
    /// the profile once and keeps it owed until a record post carrying it succeeds; true when it
    /// was added now, false when it is in the profile already (or cannot be kept).
    std::function<bool(const std::string& key, int place)> creditPrize;
    /// Scene data: the player's place ("#3 OF 57").
    engine::Ref<engine::Text> textPlayerRank;
    /// Scene data: the faces of the two tabs; the shown one is lit.
    engine::Ref<engine::Image> thisWeekTab, lastWeekTab;
    /// Scene data: the tab faces' colours, lit and unlit.
    glm::vec4 litTabColor{1.0f}, unlitTabColor{0.6f, 0.6f, 0.6f, 1.0f};
    /// Scene data: the two lists' panels and the containers their rows go into.
    engine::Ref<engine::GameObject> thisWeekPanel, lastWeekPanel, thisWeekList, lastWeekList;
    /// Scene data: the row templates of this week and of last week, by place.
    engine::TemplateRef LeaderboardTileTemplateGold, LeaderboardTileTemplateSilver,
        LeaderboardTileTemplateBronze, LeaderboardTileTemplateReward, LeaderboardTileTemplateNormal;
    engine::TemplateRef LeaderboardTileTemplateGoldLastWeek, LeaderboardTileTemplateSilverLastWeek,
        LeaderboardTileTemplateBronzeLastWeek, LeaderboardTileTemplateRewardLastWeek,
        LeaderboardTileTemplateNormalLastWeek;
    /// Scene data: a list's line while it loads or after it failed, and its retry button.
    engine::Ref<engine::Text> thisWeekStatusText, lastWeekStatusText;
    engine::Ref<engine::Button> thisWeekRetryButton, lastWeekRetryButton;
    /// Scene data: the winnings panel, its title, the prize pictures and the claim button.
    engine::Ref<engine::GameObject> winnigsPanel;
    engine::Ref<engine::Text> winningsTitle;
    engine::Ref<engine::GameObject> osusuGold, osusuSilver, osusuBronze, asaTrees;
    engine::Ref<engine::Button> GivePlayerWinningsButton;
    /// Scene data: the line that says a claim failed, and the button that closes the panel then.
    engine::Ref<engine::Text> winningsMessage;
    engine::Ref<engine::Button> closeWinningsButton;
    /// Scene data: the countdown texts and the button that asks for the week's start again.
    engine::Ref<engine::Text> timeThisWeek, timeLastWeek;
    engine::Ref<engine::Button> timeRetryButton;
    /// Scene data: a list's vertical distance from one row to the next.
    float rowPitch = 150.0f;
    /// The device's clock in seconds since 1970 (UTC); tests set their own.
    std::function<std::int64_t()> utcNow;

    /// Starts the three fetches and binds the buttons.
    void Start() override;
    /// Every time the page opens it shows this week's list first.
    void OnEnable() override;
    /// Runs the countdown and closes the winnings panel once both claim posts succeeded.
    void Update() override;

    /// The this-week tab: shows this week's list.
    void DisplayThisWeekResults();
    /// The last-week tab: shows last week's list.
    void DisplayLastWeekResults();

    /// The list requests, the week's start request and the claim's two posts, as tasks.
    engine::Task FetchTopRunnersThisWeek();
    engine::Task FetchTopRunnersLastWeek();
    engine::Task FetchTime();
    engine::Task UpdateHighScore(int HighScore);
    engine::Task UpdatePlayer();

    /// Builds this week's rows from `responseText` and finds the player's place.
    void FinishJob();
    /// Builds last week's rows from `responseTextLastWeek` and offers the player's prize.
    void FinishJobLastWeek();
    /// The score post's success.
    void FinishHighScoreUpdate();
    /// The record post's success: applies the reply and refreshes the counters.
    void FinishTask();
    /// Reads the week's start from `_timeData` and sets the week's end.
    void CreateCountdownTimer();

    /// The winnings claim: sends whichever of the two posts has not succeeded yet.
    void GivePlayerWinnings();
    /// Closes the winnings panel after a failed claim; the prize stays credited for a later claim.
    void CloseWinningsPanel();
    /// Asks again for every list or time that failed.
    void Retry();

    /// The prizes of the first three places and an amount of ASA.
    void GiftOsusuMega();
    void GiftOsusuProMax();
    void GiftOsusuPro();
    void GiftAsa(int ASA_GIFT);
    /// Refreshes the counters and plays the purchase sound when effects are on.
    void UpdateGameUI();

    /// The countdown's text for `seconds` left ("3D 4H 5M"); the time past the end shows as 0.
    static std::string CountdownText(std::int64_t seconds);
    /// The stored setting that says whether the player's prize of last week (the week before the
    /// one starting at `weekStart`) was saved or claimed on this device (`PRIZE_SAVED`,
    /// `PRIZE_CLAIMED`); it also names the prize in the ledger while the prize is owed.
    static std::string PrizeSettingKey(const std::string& playerId,
                                       const online::UtcDateTime& weekStart);

    /// A list's line while it loads, when it failed and when it is empty.
    static constexpr const char* LOADING_TEXT = "Loading the runners...";
    static constexpr const char* FAILED_TEXT =
        "The list could not be loaded.\nCheck your connection.";
    static constexpr const char* EMPTY_TEXT = "No runners yet.";
    /// The winnings panel's line when a claim post failed.
    static constexpr const char* CLAIM_FAILED_TEXT =
        "Your winnings could not be saved.\nCheck your connection.";

  private:
    enum class ListState { Loading, Failed, Shown };
    // One list request's endpoint, state, widgets and builder.
    struct ListRequest {
        const char* endpoint;
        const char* name;
        bool& working;
        std::string& reply;
        std::string& error;
        const engine::Ref<engine::Text>& status;
        const engine::Ref<engine::Button>& retry;
        void (LeaderboardMenuController::*finish)();
    };

    engine::Task FetchList(ListRequest list);

    void BuildRow(const engine::TemplateRef& recipe, const engine::Ref<engine::GameObject>& list,
                  int rank, const std::string& name, const std::string& score);
    void LightTab(bool thisWeek);
    void ShowListState(const engine::Ref<engine::Text>& status,
                       const engine::Ref<engine::Button>& retry, ListState state, bool empty);
    void OfferLastWeekPrize();
    void ShowWinnings(const LeaderboardPrize& prize);
    void ShowClaimFailure();
    void StorePrizeState(int state);
    std::int64_t Now() const;

    std::vector<online::LastWeekEntry> lastWeekEntries;
    bool lastWeekShown = false;
    std::optional<online::UtcDateTime> weekStart;
    bool prizeChecked = false;
    std::string prizeKey;
};
