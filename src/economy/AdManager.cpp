/*
 * Loads rewarded adverts, shows them on request and pays the reward, with a limit on asa adverts
 * per 24-hour window kept in the stored settings. The advert network's events arrive on its own
 * thread and are queued for the main thread, where the handlers log them, plan retries or set
 * reward flags that Update acts on. A new advert is requested as soon as one opens or fails to
 * show, and after a growing wait when loading fails. Only the instance that claimed the singleton
 * starts up and updates.
 */
#include "economy/AdManager.h"

#include <fmt/format.h>

#include <ctime>
#include <iomanip>
#include <sstream>

#include "economy/EconomySupport.h"
#include "engine/ui/Text.h"
#include "foundation/DelegateHandler.h"
#include "foundation/DoOnMainThread.h"
#include "foundation/PlayerData.h"
#include "foundation/Singleton.h"
#include "motion/SoundController.h"
#include "platform/Services.h"

engine::Ref<AdManager> AdManager::Instance;

namespace {

constexpr auto WINDOW = std::chrono::hours(24);
// Used both to write and to read the stored date. A date saved in another format no longer parses,
// which starts a new window and sets the count back to 0.
constexpr const char* LOCAL_TIME_FORMAT = "%Y-%m-%d %H:%M:%S";

// The run's advert requests, passed on to the live advert manager.
class RunAdvertRequests : public platform::AdvertRequests {
  public:
    void UserChoseToWatchAd(int callerId) override {
        // Looks up the live manager at each call, so these requests may outlive the manager that
        // made them.
        if (AdManager* adverts = AdManager::Instance.get()) adverts->UserChoseToWatchAd(callerId);
    }
    bool IsAdvertReady() const override {
        const AdManager* adverts = AdManager::Instance.get();
        return adverts && adverts->IsAdvertReady();
    }
};

// Runs `handler` on the live advert manager on the main thread's next drain of its queue.
void OnMainThread(std::function<void(AdManager&)> handler) {
    // The manager is looked up when the queue is drained, not when the event arrives; if it is
    // gone by then, the event is dropped.
    DoOnMainThread::ExecuteOnMainThread.Enqueue([handler = std::move(handler)] {
        if (AdManager* adverts = AdManager::Instance.get()) handler(*adverts);
    });
}

}  // namespace

void AdManager::Awake() {
    // An instance that loses the claim leaves `requests` null, which is how OnDestroy knows it has
    // nothing to withdraw.
    if (!ClaimSingleton(Instance, *this)) return;
    requests = std::make_shared<RunAdvertRequests>();
    platform::Services::Of(engine()).advertRequests = requests;
}

void AdManager::OnDestroy() {
    if (!requests) return;
    platform::Services& services = platform::Services::Of(engine());
    // Withdraws its own requests only, so those of a manager that has since taken over stay in
    // place.
    if (services.advertRequests == requests) services.advertRequests = nullptr;
}

void AdManager::Start() {
    if (Instance.get() != this) return;
    AdShowStatus();
    // Must come before the two calls below, which use the ids it picks.
    CheckRuntimePlatform();
    platform::Services::Of(engine()).advertSdk->Initialize(APP_ID_FINAL);
    RequestRewardedAd();
}

std::string AdManager::FormatLocalTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream text;
    text << std::put_time(&local, LOCAL_TIME_FORMAT);
    return text.str();
}

bool AdManager::ParseLocalTime(const std::string& text,
                               std::chrono::system_clock::time_point& time) {
    std::tm local{};
    std::istringstream read(text);
    read >> std::get_time(&local, LOCAL_TIME_FORMAT);
    if (read.fail()) return false;
    // Lets mktime work out whether summer time applies. The zero left by the initialiser would
    // mean winter time and shift summer dates by an hour.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == -1) return false;
    time = std::chrono::system_clock::from_time_t(seconds);
    return true;
}

void AdManager::AdShowStatus() {
    engine::StoredSettings& settings = engine().settings();
    const auto now = localNow();
    std::chrono::system_clock::time_point began;
    if (settings.HasKey(LAST_DATE) && ParseLocalTime(settings.GetString(LAST_DATE), began)) {
        // A window begun on Monday at 10:00:00 still holds on Tuesday at 10:00:00. After that the
        // count returns to 0 and the next window begins at the current time, not at a multiple of
        // 24 hours.
        if (now - began <= WINDOW) return;
        engine().log().Write(FormatLocalTime(began));
        settings.SetInt(AD_WATCHES, 0);
        settings.SetString(LAST_DATE, FormatLocalTime(now));
        engine().log().Write("This is a new day");
        return;
    }
    // No window yet (or a date this device cannot read): one begins now.
    settings.SetString(LAST_DATE, FormatLocalTime(now));
    settings.SetInt(AD_WATCHES, 0);
    engine().log().Write(settings.GetString(LAST_DATE));
}

void AdManager::CheckRuntimePlatform() {
    switch (engine().application().platform()) {
        case engine::RuntimePlatform::Android:
            APP_ID_FINAL = ANDROID_APP_ID;
            REWARD_AD_UNIT_ID = ANDROID_REWARD_AD_UNIT_ID;
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            APP_ID_FINAL = IOS_APP_ID;
            REWARD_AD_UNIT_ID = IOS_REWARD_AD_UNIT_ID;
            break;
        default:
            engine().log().Write("Running on desktop");
            APP_ID_FINAL = DESKTOP_APP_ID;
            REWARD_AD_UNIT_ID = DESKTOP_REWARD_AD_UNIT_ID;
            break;
    }
}

// The load events carry the generation of their advert, so a late answer for one already replaced
// is ignored. The others must not be filtered that way: opening an advert requests the next one
// and raises the generation, while the reward and the closing of the open advert are still to
// come.
platform::RewardedAdEvents AdManager::Events(int generation) {
    // Called on the advert network's thread: nothing here touches the game but the queue.
    platform::RewardedAdEvents events;
    events.onAdLoaded = [generation] {
        OnMainThread([generation](AdManager& ads) {
            if (generation == ads.advertGeneration) ads.HandleRewardedAdLoaded();
        });
    };
    events.onAdFailedToLoad = [generation](const std::string& message) {
        OnMainThread([generation, message](AdManager& ads) {
            if (generation == ads.advertGeneration) ads.HandleRewardedAdFailedToLoad(message);
        });
    };
    events.onAdOpening = [] {
        OnMainThread([](AdManager& ads) { ads.HandleRewardedAdOpening(); });
    };
    events.onAdFailedToShow = [](const std::string& message) {
        OnMainThread([message](AdManager& ads) { ads.HandleRewardedAdFailedToShow(message); });
    };
    events.onUserEarnedReward = [](double amount, const std::string& type) {
        OnMainThread([amount, type](AdManager& ads) { ads.HandleUserEarnedReward(amount, type); });
    };
    events.onAdClosed = [] { OnMainThread([](AdManager& ads) { ads.HandleRewardedAdClosed(); }); };
    return events;
}

void AdManager::RequestRewardedAd() {
    // Negative means that no retry is waiting, so Update does not request again.
    retryIn = -1.0;
    rewardedAd = platform::Services::Of(engine()).advertSdk->CreateRewardedAd(REWARD_AD_UNIT_ID);
    // The events are attached before loading starts, so an early answer is not missed.
    rewardedAd->events = Events(++advertGeneration);
    rewardedAd->LoadAd();
}

bool AdManager::IsAdvertReady() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

bool AdManager::AsaAdvertsUsedUp() const {
    return engine().settings().GetInt(AD_WATCHES) >= MAX_ASA_ADVERTS;
}

void AdManager::UserChoseToWatchAd(int caller_id) {
    if (!IsAdvertReady()) return;
    // Kept for HandleUserEarnedReward, which picks the reward by it, since the reward event does
    // not name the caller.
    callerId = caller_id;
    if (caller_id == ASA_REWARD && AsaAdvertsUsedUp()) return;
    rewardedAd->Show();
}

void AdManager::ShowAsaAdvertState(const engine::Ref<engine::Button>& button) const {
    if (!button) return;
    const bool usedUp = AsaAdvertsUsedUp();
    const bool ready = IsAdvertReady();
    // Usable only with an advert loaded and the limit not reached. The label below puts the limit
    // first, because waiting for an advert would not help then.
    economy::LookAffordable(button, ready && !usedUp);
    auto* label = button->gameObject().GetComponentInChildren<engine::Text>();
    if (!label) return;
    label->text = usedUp  ? "NO MORE ADVERTS TODAY"
                  : ready ? fmt::format("WATCH AN AD\n+{} ASA", ASA_PER_ADVERT)
                          : std::string("ADVERT LOADING...");
}

void AdManager::Update() {
    if (Instance.get() != this) return;
    if (retryIn >= 0.0) {
        // Real time: the game-over panel holds the game's clock still while the player waits.
        retryIn -= engine().time().unscaledDeltaTime();
        // RequestRewardedAd makes retryIn negative again, so one countdown leads to one request.
        if (retryIn <= 0.0) RequestRewardedAd();
    }
    if (shouldGiveUserAsa) {
        shouldGiveUserAsa = false;
        UpdateGameUI();
    }
    if (shouldResurrectPlayer) {
        shouldResurrectPlayer = false;
        // Adds to the stored number, so life saves already held are kept.
        engine().settings().SetInt(LIFE_SAVES, engine().settings().GetInt(LIFE_SAVES) + 1);
    }
}

// Pays the asa as well as showing it, and raises the stored count that AsaAdvertsUsedUp compares
// with the limit. Revive adverts do not come through here, so they do not use up the asa limit.
void AdManager::UpdateGameUI() {
    ++noOfAdWatches;
    if (PlayerData* player = economy::Profile()) {
        AddToCountOf(*player, ItemKind::Asa, ASA_PER_ADVERT);
        counters.Show(*player);
    }
    engine().settings().SetInt(AD_WATCHES, engine().settings().GetInt(AD_WATCHES) + 1);
    economy::PlayEffect(&SoundController::PlayPurchaseSound);
}

void AdManager::HandleRewardedAdLoaded() {
    // Ends the run of failures, so the next one waits FIRST_RETRY_SECONDS again.
    retryDelay = 0.0;
    engine().log().Write("HandleRewardedAdLoaded event received");
}

void AdManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine().log().Write("HandleRewardedAdFailedToLoad event received with message: " + message);
    // Try again later, waiting longer after every failure in a row, so one empty answer of
    // the network does not end the adverts for the session.
    retryDelay =
        retryDelay <= 0.0 ? FIRST_RETRY_SECONDS : std::min(retryDelay * 2.0, LONGEST_RETRY_SECONDS);
    // Update counts this down. If the first wait were 10 s and the longest 60 s, failures in a row
    // would wait 10, 20, 40, 60 and 60 s.
    retryIn = retryDelay;
    engine().log().Write(fmt::format("Loading another advert in {} s", retryDelay));
}

void AdManager::HandleRewardedAdOpening() {
    engine().log().Write("HandleRewardedAdOpening event received");
    // The opened advert is used up, so the next one loads while the player watches.
    RequestRewardedAd();
}

void AdManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine().log().Write("HandleRewardedAdFailedToShow event received with message: " + message);
    // Replaces the advert at once, without the wait that follows a failed load.
    RequestRewardedAd();
}

// Needs no further step: the next advert was requested at opening, and the reward has its own
// event.
void AdManager::HandleRewardedAdClosed() {
    engine().log().Write("HandleRewardedAdClosed event received");
}

// The reward depends on callerId; the network's amount and type are only logged.
void AdManager::HandleUserEarnedReward(double amount, const std::string& type) {
    engine().log().Write(
        fmt::format("HandleRewardedAdRewarded event received for {} {}", amount, type));
    if (callerId == REVIVE_REWARD) {
        engine().log().Write("bring player back to life");
        shouldResurrectPlayer = true;
        // Listeners run here, before a later Update stores the extra life save, so they cannot
        // count on finding it in the settings yet.
        DelegateHandler::OnAdWatched();
    } else if (callerId == ASA_REWARD) {
        engine().log().Write("give player 500 asa");
        // Update pays the asa and clears this flag.
        shouldGiveUserAsa = true;
        engine().log().Write("Player should be given 500 asa ?: True");
    }
}
