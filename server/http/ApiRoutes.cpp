#include "server/http/ApiRoutes.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "server/auth/PlayerSecret.h"
#include "server/http/ApiForms.h"
#include "server/http/ReplyText.h"
#include "server/log/ServerLog.h"
#include "server/week/TimeText.h"

namespace dld::server {
namespace {

constexpr std::string_view API_PREFIX = "/apis/";
constexpr std::string_view FORM_TYPE = "application/x-www-form-urlencoded";
// About 100 bytes each: some 20 MB for the players of a busy week.
constexpr std::size_t SECRET_HASHES_KEPT = 200'000;
// Last week's places that win a prize.
constexpr int PRIZE_RANKS = 6;

ApiReply Fail(int status, std::string_view text) {
    // No failure text may begin with a status word that the game reads as a success.
    return {status, fmt::format("Error: {}", text), {}};
}

ApiReply BadRequest(std::string_view detail) {
    return Fail(400, fmt::format("bad request: {}", detail));
}

ApiReply StorageFailure(StoreStatus status) {
    if (status == StoreStatus::Unavailable) {
        return Fail(503, "the database did not answer in time, try again later");
    }
    return Fail(500, "storage failure, try again later");
}

ApiReply Refused() {
    return Fail(403,
                "forbidden: this player's record is protected and this request does not carry "
                "its owner secret");
}

ApiReply UnknownPlayer() {
    return Fail(404, "unknown player");
}

bool IsForm(std::string_view contentType) {
    if (contentType.size() < FORM_TYPE.size()) {
        return false;
    }
    for (std::size_t i = 0; i < FORM_TYPE.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(contentType[i])) != FORM_TYPE[i]) {
            return false;
        }
    }
    auto rest = contentType.substr(FORM_TYPE.size());
    return rest.empty() || rest.front() == ';' || rest.front() == ' ';
}

// The owner secret of a request: empty without an Authorization header; nothing (a 400) when the
// header is there but holds no usable bearer secret, so a game never makes an open record by
// mistake.
std::optional<std::string_view> ReadSecret(std::string_view authorization) {
    if (authorization.empty()) {
        return std::string_view{};
    }
    auto secret = PlayerSecret::ReadBearer(authorization);
    if (!PlayerSecret::IsWellFormed(secret)) {
        return std::nullopt;
    }
    return secret;
}

ApiReply BadSecret() {
    return BadRequest(fmt::format(
        "the Authorization header must be \"Bearer\" and a secret of {} to {} token characters",
        PlayerSecret::MIN_SECRET_CHARS, PlayerSecret::MAX_SECRET_CHARS));
}

ApiReply Refusal(ApiRoutes::Ownership ownership) {
    switch (ownership) {
        case ApiRoutes::Ownership::Refused:
            return Refused();
        case ApiRoutes::Ownership::Unavailable:
            return StorageFailure(StoreStatus::Unavailable);
        default:
            return StorageFailure(StoreStatus::Failed);
    }
}

bool IsOwnedBy(const OwnerHash& owner, std::string_view secret) {
    return !owner || PlayerSecret::Matches(secret, *owner);
}

}  // namespace

ApiRoutes::ApiRoutes(Store& store, const Clock& clock, WeekCalendar calendar, ApiOptions options)
    : store(store),
      clock(clock),
      calendar(calendar),
      options(options),
      thisWeekCache(options.leaderboardCacheAge),
      lastWeekCache(options.leaderboardCacheAge),
      secretHashes(SECRET_HASHES_KEPT),
      createLimit(options.createLimit) {}

struct ApiRoutes::Endpoint {
    std::string_view name;
    std::string_view method;
    ApiReply (ApiRoutes::*answer)(const ApiRequest&);
    // The answer when it can come from memory, or null for an endpoint that always needs the store.
    std::optional<ApiReply> (ApiRoutes::*fromMemory)(const ApiRequest&);
};

const ApiRoutes::Endpoint* ApiRoutes::Route(const ApiRequest& request,
                                            std::optional<ApiReply>& refusal) {
    static constexpr std::array<Endpoint, 8> ENDPOINTS{{
        {"player_create.php", "POST", &ApiRoutes::CreatePlayer, nullptr},
        {"player_update.php", "POST", &ApiRoutes::UpdatePlayer, nullptr},
        {"highscore_update_fetch_two.php", "POST", &ApiRoutes::SubmitScore, nullptr},
        {"highscore_update_fetch_one.php", "POST", &ApiRoutes::ClaimPrize, nullptr},
        {"leaderboard_two.php", "POST", &ApiRoutes::ThisWeekList, &ApiRoutes::KeptThisWeekList},
        {"leaderboard_one.php", "POST", &ApiRoutes::LastWeekList, &ApiRoutes::KeptLastWeekList},
        {"fetch_countdown_date.php", "GET", &ApiRoutes::CountdownDate,
         &ApiRoutes::CountdownDateNow},
        {"daily_reward_timer.php", "GET", &ApiRoutes::ServerTime, &ApiRoutes::ServerTimeNow},
    }};
    auto name = request.path.starts_with(API_PREFIX) ? request.path.substr(API_PREFIX.size())
                                                     : std::string_view{};
    for (const auto& endpoint : ENDPOINTS) {
        if (endpoint.name != name) {
            continue;
        }
        bool isGet = endpoint.method == "GET";
        if (request.method != endpoint.method && !(isGet && request.method == "HEAD")) {
            refusal = Fail(405, "method not allowed");
            refusal->allow = isGet ? "GET, HEAD" : "POST";
            return nullptr;
        }
        if (!isGet && !IsForm(request.contentType)) {
            refusal = Fail(415, "expected an application/x-www-form-urlencoded body");
            return nullptr;
        }
        return &endpoint;
    }
    refusal = Fail(404, "no such endpoint");
    return nullptr;
}

bool ApiRoutes::Serves(std::string_view path) {
    return path.starts_with(API_PREFIX);
}

ApiReply ApiRoutes::Handle(const ApiRequest& request) {
    std::optional<ApiReply> refusal;
    const auto* endpoint = Route(request, refusal);
    return endpoint ? (this->*endpoint->answer)(request) : std::move(*refusal);
}

std::optional<ApiReply> ApiRoutes::AnswerFromMemory(const ApiRequest& request) {
    std::optional<ApiReply> refusal;
    const auto* endpoint = Route(request, refusal);
    if (!endpoint) {
        return refusal;
    }
    return endpoint->fromMemory ? (this->*endpoint->fromMemory)(request) : std::nullopt;
}

ApiRoutes::Ownership ApiRoutes::CheckOwner(std::string_view playerId, std::string_view secret,
                                           StoredPlayer* player) {
    if (!player) {
        if (auto owner = secretHashes.Find(playerId)) {
            return IsOwnedBy(*owner, secret) ? Ownership::Owner : Ownership::Refused;
        }
    }
    StoredPlayer stored;
    switch (store.FindPlayer(playerId, stored)) {
        case StoreStatus::Ok:
            break;
        case StoreStatus::NotFound:
            return Ownership::Unknown;
        case StoreStatus::Unavailable:
            return Ownership::Unavailable;
        default:
            return Ownership::Failed;
    }
    secretHashes.Keep(playerId, stored.secretHash);
    bool owner = IsOwnedBy(stored.secretHash, secret);
    if (player) {
        *player = std::move(stored);
    }
    return owner ? Ownership::Owner : Ownership::Refused;
}

std::optional<ApiReply> ApiRoutes::RequireOwner(std::string_view playerId,
                                                std::string_view authorization) {
    auto secret = ReadSecret(authorization);
    if (!secret) {
        return BadSecret();
    }
    switch (auto ownership = CheckOwner(playerId, *secret)) {
        case Ownership::Owner:
            return std::nullopt;
        case Ownership::Unknown:
            return UnknownPlayer();
        default:
            return Refusal(ownership);
    }
}

std::optional<ApiReply> ApiRoutes::KnownPlayer(Ownership ownership, const StoredPlayer& stored) {
    switch (ownership) {
        case Ownership::Unknown:
            return std::nullopt;
        case Ownership::Owner:
            return ApiReply{200, ReplyText::Record("Returning", stored.record), {}};
        default:
            return Refusal(ownership);
    }
}

// A create of a known id is a read: the owner (or anyone, for an open record) gets the stored
// record back as "Returning", so a game whose create reply was lost simply sends it again.
ApiReply ApiRoutes::CreatePlayer(const ApiRequest& request) {
    PlayerRecord record;
    std::string error;
    if (!ApiForms::ReadRecord(request.body, record, error)) {
        return BadRequest(error);
    }
    auto secret = ReadSecret(request.authorization);
    if (!secret) {
        return BadSecret();
    }
    StoredPlayer stored;
    if (auto known = KnownPlayer(CheckOwner(record.playerId, *secret, &stored), stored)) {
        return *known;
    }
    if (secret->empty() && options.requireOwnerSecret) {
        return Fail(401,
                    "this server creates players only with an owner secret "
                    "(Authorization: Bearer)");
    }
    if (!createLimit.Allow(request.clientAddress)) {
        return Fail(429, "too many new players from this address, try again in a minute");
    }
    OwnerHash owner;
    if (!secret->empty()) {
        owner = PlayerSecret::Hash(*secret);
    }
    switch (auto status = store.InsertPlayer(record, owner)) {
        case StoreStatus::Ok:
            secretHashes.Keep(record.playerId, owner);
            return {200, ReplyText::Record("Success", record), {}};
        case StoreStatus::AlreadyExists:
            // Another create of the same id came first; its owner decides.
            return KnownPlayer(CheckOwner(record.playerId, *secret, &stored), stored)
                .value_or(StorageFailure(StoreStatus::Failed));
        default:
            return StorageFailure(status);
    }
}

ApiReply ApiRoutes::UpdatePlayer(const ApiRequest& request) {
    PlayerRecord record;
    std::string error;
    if (!ApiForms::ReadRecord(request.body, record, error)) {
        return BadRequest(error);
    }
    if (auto refusal = RequireOwner(record.playerId, request.authorization)) {
        return *refusal;
    }
    switch (auto status = store.UpdatePlayer(record)) {
        case StoreStatus::Ok:
            return {200, ReplyText::Record("Success", record), {}};
        case StoreStatus::NotFound:
            return UnknownPlayer();
        default:
            return StorageFailure(status);
    }
}

ApiReply ApiRoutes::SubmitScore(const ApiRequest& request) {
    ScoreForm form;
    std::string error;
    if (!ApiForms::ReadScore(request.body, form, error)) {
        return BadRequest(error);
    }
    if (auto refusal = RequireOwner(form.playerId, request.authorization)) {
        return *refusal;
    }
    auto now = clock.Now();
    ScoreEntry entry{calendar.StartOfWeek(now), form.playerId, form.username, form.highScore, now};
    bool raised = false;
    if (auto status = store.SubmitScore(entry, raised); status != StoreStatus::Ok) {
        return StorageFailure(status);
    }
    if (raised) {
        thisWeekCache.Invalidate();
    }
    return {200, "Success", {}};
}

// Only the first six places of last week win a prize. A claim of a prize already taken answers
// Success again and changes nothing, so a claim retried after a lost reply does not fail.
ApiReply ApiRoutes::ClaimPrize(const ApiRequest& request) {
    ScoreForm form;
    std::string error;
    if (!ApiForms::ReadScore(request.body, form, error)) {
        return BadRequest(error);
    }
    if (!form.playerHasGottenReward) {
        return BadRequest("a claim sends \"player_has_gotten_reward\" 1");
    }
    if (auto refusal = RequireOwner(form.playerId, request.authorization)) {
        return *refusal;
    }
    auto lastWeek = calendar.StartOfPreviousWeek(clock.Now());
    std::vector<LeaderboardEntry> winners;
    if (auto status = store.ReadTopOfWeek(lastWeek, PRIZE_RANKS, winners);
        status != StoreStatus::Ok) {
        return StorageFailure(status);
    }
    auto entry = std::find_if(winners.begin(), winners.end(), [&form](const auto& winner) {
        return winner.playerId == form.playerId && winner.score == form.highScore;
    });
    if (entry == winners.end()) {
        return Fail(409, "no prize: this player with that score is not in last week's first six");
    }
    if (entry->prizeTaken) {
        return {200, "Success", {}};
    }
    switch (auto status = store.MarkPrizeTaken(lastWeek, form.playerId, form.highScore)) {
        case StoreStatus::Ok:
            lastWeekCache.Invalidate();
            return {200, "Success", {}};
        case StoreStatus::NotFound:
            return Fail(409,
                        "no prize: this player with that score is not in last week's first six");
        default:
            return StorageFailure(status);
    }
}

ApiReply ApiRoutes::ThisWeekList(const ApiRequest& request) {
    return WeekList(request, thisWeekCache, calendar.StartOfWeek(clock.Now()), false);
}

ApiReply ApiRoutes::LastWeekList(const ApiRequest& request) {
    return WeekList(request, lastWeekCache, calendar.StartOfPreviousWeek(clock.Now()), true);
}

std::optional<ApiReply> ApiRoutes::KeptThisWeekList(const ApiRequest& request) {
    return KeptList(request, thisWeekCache, calendar.StartOfWeek(clock.Now()));
}

std::optional<ApiReply> ApiRoutes::KeptLastWeekList(const ApiRequest& request) {
    return KeptList(request, lastWeekCache, calendar.StartOfPreviousWeek(clock.Now()));
}

std::optional<ApiReply> ApiRoutes::KeptList(const ApiRequest& request, LeaderboardCache& cache,
                                            UtcSeconds week) {
    std::string playerId;
    std::string error;
    if (!ApiForms::ReadListRequest(request.body, playerId, error)) {
        return BadRequest(error);
    }
    // The lists are public: the id is only checked for form, so the reply tells nothing of it.
    if (auto kept = cache.Find(week)) {
        return ApiReply{200, std::move(*kept), {}};
    }
    return std::nullopt;
}

ApiReply ApiRoutes::WeekList(const ApiRequest& request, LeaderboardCache& cache, UtcSeconds week,
                             bool lastWeek) {
    if (auto kept = KeptList(request, cache, week)) {
        return std::move(*kept);
    }
    auto generation = cache.getGeneration();
    std::vector<LeaderboardEntry> entries;
    if (auto status = store.ReadTopOfWeek(week, options.leaderboardSize, entries);
        status != StoreStatus::Ok) {
        return StorageFailure(status);
    }
    auto reply = lastWeek ? ReplyText::LastWeek(entries) : ReplyText::ThisWeek(entries);
    cache.Keep(week, generation, reply);
    return {200, std::move(reply), {}};
}

std::optional<ApiReply> ApiRoutes::CountdownDateNow(const ApiRequest& request) {
    return CountdownDate(request);
}

std::optional<ApiReply> ApiRoutes::ServerTimeNow(const ApiRequest& request) {
    return ServerTime(request);
}

ApiReply ApiRoutes::CountdownDate(const ApiRequest&) {
    return {200, FormatCountdownDate(calendar.StartOfWeek(clock.Now())), {}};
}

ApiReply ApiRoutes::ServerTime(const ApiRequest&) {
    return {200, FormatServerTime(clock.Now()), {}};
}

}  // namespace dld::server
