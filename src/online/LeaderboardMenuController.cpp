/*
 * Loads the weekly leaderboard through three web requests and turns the replies into rows, a
 * countdown and a prize offer. Start launches this week's list, last week's list and the week's
 * start together, and they may finish in any order. Both lists share one request path that is
 * handed the fields, widgets and finishing method to use. The prize offer needs last week's list
 * and the week's start, so whichever arrives second triggers it. A claim then sends two posts, and
 * Update closes the panel and stores the claimed state once both have succeeded.
 */
#include "online/LeaderboardMenuController.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>

#include "engine/ui/Widget.h"
#include "foundation/Constants.h"
#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "motion/SoundController.h"
#include "online/LeaderboardListTile.h"
#include "online/LeaderboardPrizes.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"

namespace {

constexpr std::int64_t WEEK_SECONDS = 7 * 24 * 3600;

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void Show(const engine::Ref<engine::Button>& button, bool visible) {
    if (button) button->gameObject().SetActive(visible);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Accepts the text only when all of it is one number that fits an int: "120" gives 120, while "",
// "12a", " 5" and an overflowing value give nullopt. Callers can thus tell an unreadable score
// from a real 0.
std::optional<int> ReadScore(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A list request that reached the server but was refused (an error page) is no list either.
bool Failed(const engine::WebRequest& request) {
    return request.isNetworkError() || request.getStatusCode() >= 400;
}

std::string FailureText(const engine::WebRequest& request) {
    // Without a server answer there is no status worth showing, so the network error's own text is
    // used.
    if (request.isNetworkError()) return request.getError();
    return fmt::format("HTTP {}: {}", request.getStatusCode(), request.getText());
}

std::string PlayerId() {
    return PlayerData::instance ? PlayerData::instance->getPlayerId() : std::string();
}

// The row template of a place: medals for the first three, the reward row for 4 to 6.
const engine::TemplateRef& RowFor(int rank, const engine::TemplateRef& gold,
                                  const engine::TemplateRef& silver,
                                  const engine::TemplateRef& bronze,
                                  const engine::TemplateRef& reward,
                                  const engine::TemplateRef& normal) {
    switch (rank) {
        case 1:
            return gold;
        case 2:
            return silver;
        case 3:
            return bronze;
        case 4:
        case 5:
        case 6:
            return reward;
        default:
            return normal;
    }
}

}  // namespace

void LeaderboardMenuController::Start() {
    if (GivePlayerWinningsButton)
        GivePlayerWinningsButton->AddListener([this] { GivePlayerWinnings(); });
    if (closeWinningsButton) closeWinningsButton->AddListener([this] { CloseWinningsPanel(); });
    for (const auto& retry : {thisWeekRetryButton, lastWeekRetryButton, timeRetryButton}) {
        if (retry) retry->AddListener([this] { Retry(); });
    }
    // Hidden before the fetches start, because the finish of one of them may open this panel.
    Show(winnigsPanel, false);
    Show(timeRetryButton, false);
    StartCoroutine(FetchTopRunnersThisWeek());
    StartCoroutine(FetchTopRunnersLastWeek());
    StartCoroutine(FetchTime());
}

void LeaderboardMenuController::Update() {
    // Runs only after CreateCountdownTimer has accepted a week's start, so endTime is valid here.
    if (isWorkingCountDown) {
        startTime = Now();
        std::string left = CountdownText(endTime - startTime);
        Write(timeThisWeek, left);
        Write(timeLastWeek, left);
    }
    // isReadyForJob lets this block run once. Nothing here sets it again, so the claimed state is
    // not rewritten in every frame after the claim.
    if (playerUpdateIsDone && leaderboardUpdateIsDone && isReadyForJob) {
        isReadyForJob = false;
        Show(winnigsPanel, false);
        StorePrizeState(PRIZE_CLAIMED);
    }
}

void LeaderboardMenuController::OnEnable() {
    DisplayThisWeekResults();
}

void LeaderboardMenuController::DisplayThisWeekResults() {
    Show(thisWeekPanel, true);
    Show(lastWeekPanel, false);
    LightTab(true);
}

void LeaderboardMenuController::DisplayLastWeekResults() {
    platform::Services::Of(engine()).analytics->CustomEvent(Constants::CHECK_LEADERBOARD_LAST_WEEK);
    Show(thisWeekPanel, false);
    Show(lastWeekPanel, true);
    LightTab(false);
}

void LeaderboardMenuController::LightTab(bool thisWeek) {
    if (thisWeekTab) thisWeekTab->color = thisWeek ? litTabColor : unlitTabColor;
    if (lastWeekTab) lastWeekTab->color = thisWeek ? unlitTabColor : litTabColor;
}

engine::Task LeaderboardMenuController::FetchTopRunnersThisWeek() {
    // The braces fill a ListRequest in member order. Its references point at members of this
    // component, which must outlive the request.
    return FetchList({"leaderboard_two.php", "This week's", isWorking, responseText, errorMessage,
                      thisWeekStatusText, thisWeekRetryButton,
                      &LeaderboardMenuController::FinishJob});
}

engine::Task LeaderboardMenuController::FetchTopRunnersLastWeek() {
    return FetchList({"leaderboard_one.php", "Last week's", isWorkingLastWeek, responseTextLastWeek,
                      errorMessageLastWeek, lastWeekStatusText, lastWeekRetryButton,
                      &LeaderboardMenuController::FinishJobLastWeek});
}

// Takes the request by value so that the coroutine keeps its own copy. The caller's temporary is
// gone by the time the wait ends, and a reference to it would dangle.
engine::Task LeaderboardMenuController::FetchList(ListRequest list) {
    list.working = true;
    ShowListState(list.status, list.retry, ListState::Loading, false);
    std::string id = PlayerId();
    online::WebApi api(engine());
    auto request = api.Post(api.BaseUrl(), list.endpoint, {{"player_id", id}}, id);
    co_await engine::WaitForRequest{request};
    if (Failed(*request)) {
        // The reply field is left alone on failure. Retry relies on that: an empty responseText
        // together with an error marks this week's list as still to be fetched.
        list.error = FailureText(*request);
        engine().log().Write(std::string(list.name) + " list failed: " + list.error);
        list.working = false;
        ShowListState(list.status, list.retry, ListState::Failed, false);
        co_return;
    }
    // Stored first, because the finishing method takes no argument and parses the member this
    // refers to. That method also clears the working flag on success.
    list.reply = request->getText();
    (this->*list.finish)();
}

void LeaderboardMenuController::BuildRow(const engine::TemplateRef& recipe,
                                         const engine::Ref<engine::GameObject>& list, int rank,
                                         const std::string& name, const std::string& score) {
    if (!recipe || !list) return;
    engine::GameObject& row = engine().Instantiate(*recipe, list->transform());
    row.SetActive(true);
    // Rows hang downwards from the top of the list: with the default pitch of 150, rank 1 sits at
    // 0 and rank 3 at -300. The position follows the rank, not the order of building.
    engine::Widget::Of(row).setAnchoredPosition({0.0f, -rowPitch * static_cast<float>(rank - 1)});
    auto* tile = row.GetComponent<LeaderboardListTile>();
    if (!tile) return;
    switch (rank) {
        case 1:
            tile->SetUIGold(name, score);
            break;
        case 2:
            tile->SetUISilver(name, score);
            break;
        case 3:
            tile->SetUIBronze(name, score);
            break;
        case 4:
        case 5:
        case 6:
            tile->SetUIReward(name, score, rank);
            break;
        default:
            tile->SetUINormal(name, score, rank);
            break;
    }
}

// Adds rows without removing earlier ones, so a second run on the same list would put new rows
// over the old. Retry avoids this by asking again only while no reply has been stored.
void LeaderboardMenuController::FinishJob() {
    auto entries = online::ParseThisWeekList(responseText);
    PlayerData* player = PlayerData::instance.get();
    for (const auto& entry : entries) {
        BuildRow(RowFor(entry.rank, LeaderboardTileTemplateGold, LeaderboardTileTemplateSilver,
                        LeaderboardTileTemplateBronze, LeaderboardTileTemplateReward,
                        LeaderboardTileTemplateNormal),
                 thisWeekList, entry.rank, entry.name, entry.score);
        // Skips only the profile part below; the row is already built, for other runners and also
        // when there is no profile. The match is by username here, while the prize offer compares
        // player ids.
        if (!player || entry.name != player->getUsername()) continue;
        Write(textPlayerRank, fmt::format("#{} OF {}", entry.rank, entries.size()));
        player->setPlayerRank(entry.rank);
        // This week's score is no all-time best: a slower week must not lower the record.
        if (auto score = ReadScore(entry.score))
            player->setHighScore(std::max(player->getHighScore(), *score));
    }
    isWorking = false;
    ShowListState(thisWeekStatusText, thisWeekRetryButton, ListState::Shown, entries.empty());
    engine().log().Write(responseText + "DONE IN FINISH FUNCTION");
}

void LeaderboardMenuController::FinishJobLastWeek() {
    // Kept in a member, not a local, because the week's start may arrive later and the prize offer
    // then reads these entries again.
    lastWeekEntries = online::ParseLastWeekList(responseTextLastWeek);
    engine().log().Write(fmt::format("Length of players: {}", lastWeekEntries.size()));
    for (const auto& entry : lastWeekEntries) {
        engine().log().Write(entry.name);
        BuildRow(
            RowFor(entry.rank, LeaderboardTileTemplateGoldLastWeek,
                   LeaderboardTileTemplateSilverLastWeek, LeaderboardTileTemplateBronzeLastWeek,
                   LeaderboardTileTemplateRewardLastWeek, LeaderboardTileTemplateNormalLastWeek),
            lastWeekList, entry.rank, entry.name, entry.score);
    }
    isWorkingLastWeek = false;
    // Must be set before OfferLastWeekPrize is called below, which returns at once without it. It
    // also stops Retry from fetching and building this list again.
    lastWeekShown = true;
    ShowListState(lastWeekStatusText, lastWeekRetryButton, ListState::Shown,
                  lastWeekEntries.empty());
    // front() is undefined on an empty vector, so the first entry is logged only when there is
    // one.
    if (!lastWeekEntries.empty()) {
        engine().log().Write("There is a top runner for last week");
        engine().log().Write("There is a top runner for last week   " +
                             lastWeekEntries.front().playerId);
    }
    OfferLastWeekPrize();
    engine().log().Write(responseTextLastWeek + "DONE IN FINISH FUNCTION");
}

// Called by both FinishJobLastWeek and CreateCountdownTimer. The first call finds one of its two
// inputs absent and returns without effect; the second goes on.
void LeaderboardMenuController::OfferLastWeekPrize() {
    // The prize is remembered per week, and the week's start names the week: both are needed.
    if (prizeChecked || !lastWeekShown || !weekStart) return;
    // Set before the remaining exits, so the decision is made once per component, even when it
    // ends without a prize.
    prizeChecked = true;
    PlayerData* player = PlayerData::instance.get();
    if (!player || player->getPlayerId().empty()) return;
    // Only the first six entries can win, and a shorter list is searched as far as it goes: 4
    // entries give 4, 57 give 6.
    std::size_t ranked = std::min<std::size_t>(lastWeekEntries.size(), 6);
    for (std::size_t k = 0; k < ranked; ++k) {
        const auto& entry = lastWeekEntries[k];
        if (entry.playerId != player->getPlayerId()) continue;
        // This is the score the claim will post; an unreadable one is sent as 0.
        highScoreForUpdate = ReadScore(entry.score).value_or(0);
        if (entry.rank == 1) engine().log().Write("Player is the top runner");
        const LeaderboardPrize* prize = LastWeekPrize(entry.rank);
        // The player's entry has been found, so this ends the search. Only a reward flag of
        // exactly "0" on a place that has a prize leads to an offer.
        if (entry.rewardFlag != "0" || !prize) return;
        prizeKey = PrizeSettingKey(player->getPlayerId(), *weekStart);
        int state = engine().settings().GetInt(prizeKey, 0);
        // A prize claimed on this device is not offered again, whatever the reward flag in the
        // list says.
        if (state == PRIZE_CLAIMED) return;
        // A saved prize skips creditPrize, so it is not added twice, but still reaches
        // ShowWinnings below so that it can be claimed.
        if (state == PRIZE_SAVED) {
            engine().log().Write("Last week's prize is saved already; it waits for its claim");
        } else if (!creditPrize) {
            // Without the callback nothing could add the prize to the profile, so the panel stays
            // closed and no claim can be sent.
            engine().log().Write("Last week's prize cannot be kept on this screen: not credited");
            return;
        } else if (creditPrize(prizeKey, entry.rank)) {
            if (showCounters) showCounters();
        } else {
            engine().log().Write("Last week's prize is credited already; it waits for its claim");
        }
        // Reached for a prize credited just now and for one credited earlier, so an unclaimed
        // prize is offered again when the screen is created anew.
        ShowWinnings(*prize);
        return;
    }
}

void LeaderboardMenuController::ShowWinnings(const LeaderboardPrize& prize) {
    Show(winnigsPanel, true);
    Write(winningsTitle, std::string(prize.title));
    Show(osusuGold, prize.picture == PrizePicture::OsusuGold);
    Show(osusuSilver, prize.picture == PrizePicture::OsusuSilver);
    Show(osusuBronze, prize.picture == PrizePicture::OsusuBronze);
    Show(asaTrees, prize.picture == PrizePicture::AsaTrees);
    // Resets what an earlier claim attempt may have left: a disabled button, a failure line and a
    // visible close button.
    if (GivePlayerWinningsButton) GivePlayerWinningsButton->setInteractable(true);
    Write(winningsMessage, "");
    Show(closeWinningsButton, false);
}

void LeaderboardMenuController::StorePrizeState(int state) {
    // The key is empty until OfferLastWeekPrize has found a prize, and then there is nothing to
    // store a state under.
    if (!prizeKey.empty()) engine().settings().SetInt(prizeKey, state);
}

void LeaderboardMenuController::GivePlayerWinnings() {
    // A claim counts only while the panel is open, also when this is called by something other
    // than the button.
    if (!winnigsPanel || !winnigsPanel->activeSelf()) return;
    // Blocks further taps while the posts run; ShowClaimFailure enables the button again if either
    // fails.
    if (GivePlayerWinningsButton) GivePlayerWinningsButton->setInteractable(false);
    Write(winningsMessage, "");
    Show(closeWinningsButton, false);
    // After a failed claim only the post that failed goes again.
    if (!leaderboardUpdateIsDone && !isWorkingHighScore)
        StartCoroutine(UpdateHighScore(highScoreForUpdate));
    // Both posts run side by side. The done flag keeps a successful post from being repeated, and
    // the working flag keeps a running one from being doubled.
    if (!playerUpdateIsDone && !isWorkingU) StartCoroutine(UpdatePlayer());
}

void LeaderboardMenuController::CloseWinningsPanel() {
    // Stores no state, so the prize is not marked as claimed. prizeChecked stays set, and this
    // component does not open the offer again.
    Show(winnigsPanel, false);
}

engine::Task LeaderboardMenuController::UpdateHighScore(int HighScore) {
    isWorkingHighScore = true;
    const PlayerData* player = PlayerData::instance.get();
    std::string id = PlayerId();
    std::vector<engine::WebField> form{
        {"player_id", id},
        {"username", player ? player->getUsername() : ""},
        {"player_login_type", player ? player->getPlayerLoginType() : ""},
        {"player_has_gotten_reward", "1"},
        {"high_score", std::to_string(HighScore)}};
    online::WebApi api(engine());
    auto request = api.Post(api.BaseUrl(), "highscore_update_fetch_one.php", std::move(form), id);
    co_await engine::WaitForRequest{request};
    // The done flag has to be set before the working flag is cleared and ShowClaimFailure looks at
    // both; in another order a successful claim could be reported as failed.
    if (api.Keep(*request, responseTextHighScore, errorMessageHighScore) ==
        online::ReplyKind::Success)
        FinishHighScoreUpdate();
    isWorkingHighScore = false;
    ShowClaimFailure();
}

void LeaderboardMenuController::FinishHighScoreUpdate() {
    leaderboardUpdateIsDone = true;
    engine().log().Write("Highscore updated");
}

engine::Task LeaderboardMenuController::UpdatePlayer() {
    isWorkingU = true;
    online::WebApi api(engine());
    auto request = api.PostRecord(api.BaseUrl());
    co_await engine::WaitForRequest{request};
    // A successful reply is not yet a finished claim: FinishTask may still reject its content,
    // which leaves playerUpdateIsDone false and lets ShowClaimFailure offer another try.
    if (api.Keep(*request, responseTextU, errorMessageU) == online::ReplyKind::Success)
        FinishTask();
    isWorkingU = false;
    ShowClaimFailure();
}

void LeaderboardMenuController::FinishTask() {
    PlayerData* player = PlayerData::instance.get();
    // The null check comes first because the reply is applied to the profile itself. On rejection
    // the done flag stays false, so the next claim sends the record again.
    if (!player || !online::ApplyRecordReply(responseTextU, *player)) {
        errorMessageU = online::ReplyForLog(responseTextU);
        engine().log().Write("Not a player record: " + errorMessageU);
        return;
    }
    engine().log().Write(online::ReplyForLog(responseTextU) +
                         "DONE IN UPDATE PLAYER DATA FUNCTION");
    playerUpdateIsDone = true;
    UpdateGameUI();
}

// Each post calls this when it ends. If the score post succeeds first, it returns because the
// record post is still running; if that one then fails, its own call shows the message.
void LeaderboardMenuController::ShowClaimFailure() {
    // Wait for both posts; then, unless both got through, let the player try again or close.
    if (isWorkingHighScore || isWorkingU || (leaderboardUpdateIsDone && playerUpdateIsDone)) return;
    Write(winningsMessage, CLAIM_FAILED_TEXT);
    Show(closeWinningsButton, true);
    if (GivePlayerWinningsButton) GivePlayerWinningsButton->setInteractable(true);
}

engine::Task LeaderboardMenuController::FetchTime() {
    Show(timeRetryButton, false);
    auto request = online::WebApi(engine()).Get("fetch_countdown_date.php");
    co_await engine::WaitForRequest{request};
    if (Failed(*request)) {
        errorMessageCountDown = FailureText(*request);
        engine().log().Write("Error");
        Show(timeRetryButton, true);
        co_return;
    }
    engine().log().Write("got the php information");
    responseTextCountDown = request->getText();
    // Set before CreateCountdownTimer, which clears it again when the date is unreadable. The
    // other way round, the countdown would run on without a valid end. Update cannot see the state
    // in between, as there is no wait here.
    isWorkingCountDown = true;
    _timeData = responseTextCountDown;
    CreateCountdownTimer();
}

void LeaderboardMenuController::CreateCountdownTimer() {
    auto start = online::ParseCountdownDate(_timeData);
    if (!start) {
        engine().log().Write("The week's start could not be read: " + _timeData);
        errorMessageCountDown = _timeData;
        isWorkingCountDown = false;
        Show(timeRetryButton, true);
        return;
    }
    // Has to be stored before the offer below, which needs it both as a condition and as part of
    // the prize's key.
    weekStart = *start;
    startTime = Now();
    // The week ends exactly 604800 seconds after its start.
    endTime = start->EpochSeconds() + WEEK_SECONDS;
    OfferLastWeekPrize();
}

// Serves all three retry buttons: whichever is tapped, each part that qualifies is fetched again,
// and a list request still in flight is not doubled.
void LeaderboardMenuController::Retry() {
    if (!isWorking && !errorMessage.empty() && responseText.empty())
        StartCoroutine(FetchTopRunnersThisWeek());
    if (!isWorkingLastWeek && !lastWeekShown) StartCoroutine(FetchTopRunnersLastWeek());
    if (!isWorkingCountDown && !weekStart && !errorMessageCountDown.empty()) {
        // isWorkingCountDown is not yet true while the time request is in flight, so clearing the
        // message is what keeps a second tap from starting another one.
        errorMessageCountDown.clear();
        StartCoroutine(FetchTime());
    }
}

void LeaderboardMenuController::ShowListState(const engine::Ref<engine::Text>& status,
                                              const engine::Ref<engine::Button>& retry,
                                              ListState state, bool empty) {
    if (status) {
        // `empty` matters only for a shown list. A list with rows gets an empty line, and the text
        // object is then hidden.
        const char* line = state == ListState::Loading  ? LOADING_TEXT
                           : state == ListState::Failed ? FAILED_TEXT
                           : empty                      ? EMPTY_TEXT
                                                        : "";
        status->text = line;
        status->gameObject().SetActive(*line != '\0');
    }
    Show(retry, state == ListState::Failed);
}

// This and the two methods below need an existing PlayerData::instance, which they use unchecked.
// They change the profile only and leave the stored prize state as it is.
void LeaderboardMenuController::GiftOsusuMega() {
    GrantPrize(*PlayerData::instance, *LastWeekPrize(1));
}

void LeaderboardMenuController::GiftOsusuProMax() {
    GrantPrize(*PlayerData::instance, *LastWeekPrize(2));
}

void LeaderboardMenuController::GiftOsusuPro() {
    GrantPrize(*PlayerData::instance, *LastWeekPrize(3));
}

void LeaderboardMenuController::GiftAsa(int ASA_GIFT) {
    AddToCountOf(*PlayerData::instance, ItemKind::Asa, ASA_GIFT);
}

void LeaderboardMenuController::UpdateGameUI() {
    if (showCounters) showCounters();
    // The counters are refreshed in any case; the sound needs both controllers to exist and
    // effects to be on.
    if (SoundController::instance && GameController::instance &&
        GameController::instance->isSfxOn) {
        SoundController::instance->PlayPurchaseSound();
    }
}

// Each unit is taken from what the larger one leaves: 273900 seconds are 3 days, the remaining
// 14700 hold 4 hours, and the last 300 are 5 minutes, "3D 4H 5M". Leftover seconds are dropped, so
// the final 59 read "0D 0H 0M".
std::string LeaderboardMenuController::CountdownText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{}D {}H {}M", seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60);
}

// The same player and week start must give the same text on every launch, since stored states are
// looked up by it. Changing the format would hide states already saved. Numbers are zero-padded,
// so month 3 is written "03".
std::string LeaderboardMenuController::PrizeSettingKey(const std::string& playerId,
                                                       const online::UtcDateTime& weekStart) {
    return fmt::format("leaderboardPrize:{}:{:04}-{:02}-{:02} {:02}:{:02}:{:02}", playerId,
                       weekStart.year, weekStart.month, weekStart.day, weekStart.hour,
                       weekStart.minute, weekStart.second);
}

std::int64_t LeaderboardMenuController::Now() const {
    // A clock set from outside replaces the device's clock for the whole countdown.
    if (utcNow) return utcNow();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
