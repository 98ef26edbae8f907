#include "server/http/ApiRoutes.h"

#include <fmt/format.h>

#include <array>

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

struct Endpoint {
    std::string_view name;
    std::string_view method;
    ApiReply (ApiRoutes::*answer)(const ApiRequest&);
};

ApiReply Fail(int status, std::string_view text) {
    // No failure text may begin with a status word that the game reads as a success.
    return {status, fmt::format("Error: {}", text), {}};
}

ApiReply BadRequest(std::string_view detail) {
    return Fail(400, fmt::format("bad request: {}", detail));
}

ApiReply StorageFailure() {
    return Fail(500, "storage failure, try again later");
}

ApiReply Refused() {
    return Fail(
        403, "forbidden: this player id belongs to another game (missing or wrong player secret)");
}

ApiReply UnknownPlayer() {
    return Fail(404, "unknown player");
}

bool IsForm(std::string_view contentType) {
    if (!contentType.starts_with(FORM_TYPE)) {
        return false;
    }
    auto rest = contentType.substr(FORM_TYPE.size());
    return rest.empty() || rest.front() == ';' || rest.front() == ' ';
}

}  // namespace

ApiRoutes::ApiRoutes(Store& store, const Clock& clock, WeekCalendar calendar, ApiOptions options)
    : store(store),
      clock(clock),
      calendar(calendar),
      options(options),
      thisWeekCache(options.leaderboardCacheAge),
      lastWeekCache(options.leaderboardCacheAge),
      secretHashes(SECRET_HASHES_KEPT) {}

ApiReply ApiRoutes::Handle(const ApiRequest& request) {
    static constexpr std::array<Endpoint, 8> ENDPOINTS{{
        {"player_create.php", "POST", &ApiRoutes::CreatePlayer},
        {"player_update.php", "POST", &ApiRoutes::UpdatePlayer},
        {"highscore_update_fetch_two.php", "POST", &ApiRoutes::SubmitScore},
        {"highscore_update_fetch_one.php", "POST", &ApiRoutes::ClaimPrize},
        {"leaderboard_two.php", "POST", &ApiRoutes::ThisWeekList},
        {"leaderboard_one.php", "POST", &ApiRoutes::LastWeekList},
        {"fetch_countdown_date.php", "GET", &ApiRoutes::CountdownDate},
        {"daily_reward_timer.php", "GET", &ApiRoutes::ServerTime},
    }};
    if (!request.path.starts_with(API_PREFIX)) {
        return Fail(404, "no such endpoint");
    }
    auto name = request.path.substr(API_PREFIX.size());
    for (const auto& endpoint : ENDPOINTS) {
        if (endpoint.name != name) {
            continue;
        }
        bool isGet = endpoint.method == "GET";
        if (request.method != endpoint.method && !(isGet && request.method == "HEAD")) {
            auto reply = Fail(405, "method not allowed");
            reply.allow = isGet ? "GET, HEAD" : "POST";
            return reply;
        }
        if (!isGet && !IsForm(request.contentType)) {
            return Fail(415, "expected an application/x-www-form-urlencoded body");
        }
        return (this->*endpoint.answer)(request);
    }
    return Fail(404, "no such endpoint");
}

ApiRoutes::Ownership ApiRoutes::CheckOwner(std::string_view playerId,
                                           std::string_view authorization, StoredPlayer* player) {
    auto presented = PlayerSecret::ReadBearer(authorization);
    if (!player) {
        if (auto hash = secretHashes.Find(playerId)) {
            return PlayerSecret::Matches(presented, *hash) ? Ownership::Owner : Ownership::Refused;
        }
    }
    StoredPlayer stored;
    switch (store.FindPlayer(playerId, stored)) {
        case StoreStatus::Ok:
            break;
        case StoreStatus::NotFound:
            return Ownership::Unknown;
        default:
            return Ownership::Failed;
    }
    secretHashes.Keep(playerId, stored.secretHash);
    bool owner = PlayerSecret::Matches(presented, stored.secretHash);
    if (player) {
        *player = std::move(stored);
    }
    return owner ? Ownership::Owner : Ownership::Refused;
}

std::optional<ApiReply> ApiRoutes::RequireOwner(std::string_view playerId,
                                                std::string_view authorization) {
    switch (CheckOwner(playerId, authorization)) {
        case Ownership::Owner:
            return std::nullopt;
        case Ownership::Unknown:
            return UnknownPlayer();
        case Ownership::Refused:
            return Refused();
        default:
            return StorageFailure();
    }
}

ApiReply ApiRoutes::CreatePlayer(const ApiRequest& request) {
    PlayerRecord record;
    std::string error;
    if (!ApiForms::ReadRecord(request.body, record, error)) {
        return BadRequest(error);
    }
    auto secret = PlayerSecret::Generate();
    if (!secret) {
        ServerLog::Write("player_create.php: the random generator failed");
        return Fail(500, "cannot make a player secret, try again later");
    }
    auto hash = PlayerSecret::Hash(*secret);
    switch (store.InsertPlayer(record, hash)) {
        case StoreStatus::Ok:
            secretHashes.Keep(record.playerId, hash);
            return {200, ReplyText::Record("Success", record, secret), {}};
        case StoreStatus::AlreadyExists:
            break;
        default:
            return StorageFailure();
    }
    StoredPlayer stored;
    switch (CheckOwner(record.playerId, request.authorization, &stored)) {
        case Ownership::Owner:
            return {200, ReplyText::Record("Returning", stored.record), {}};
        case Ownership::Refused:
            return Refused();
        default:
            return StorageFailure();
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
    switch (store.UpdatePlayer(record)) {
        case StoreStatus::Ok:
            return {200, ReplyText::Record("Success", record), {}};
        case StoreStatus::NotFound:
            return UnknownPlayer();
        default:
            return StorageFailure();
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
    if (store.SubmitScore(entry, raised) != StoreStatus::Ok) {
        return StorageFailure();
    }
    if (raised) {
        thisWeekCache.Invalidate();
    }
    return {200, "Success", {}};
}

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
    switch (store.MarkPrizeTaken(calendar.StartOfPreviousWeek(clock.Now()), form.playerId,
                                 form.highScore)) {
        case StoreStatus::Ok:
            lastWeekCache.Invalidate();
            return {200, "Success", {}};
        case StoreStatus::NotFound:
            return Fail(409, "no entry of this player with that score in last week's list");
        default:
            return StorageFailure();
    }
}

ApiReply ApiRoutes::ThisWeekList(const ApiRequest& request) {
    return WeekList(request, thisWeekCache, calendar.StartOfWeek(clock.Now()), false);
}

ApiReply ApiRoutes::LastWeekList(const ApiRequest& request) {
    return WeekList(request, lastWeekCache, calendar.StartOfPreviousWeek(clock.Now()), true);
}

ApiReply ApiRoutes::WeekList(const ApiRequest& request, LeaderboardCache& cache, UtcSeconds week,
                             bool lastWeek) {
    std::string playerId;
    std::string error;
    if (!ApiForms::ReadListRequest(request.body, playerId, error)) {
        return BadRequest(error);
    }
    if (!playerId.empty()) {
        switch (CheckOwner(playerId, request.authorization)) {
            case Ownership::Refused:
                return Refused();
            case Ownership::Failed:
                return StorageFailure();
            default:
                break;
        }
    }
    if (auto kept = cache.Find(week)) {
        return {200, std::move(*kept), {}};
    }
    auto generation = cache.getGeneration();
    std::vector<LeaderboardEntry> entries;
    if (store.ReadTopOfWeek(week, options.leaderboardSize, entries) != StoreStatus::Ok) {
        return StorageFailure();
    }
    auto reply = lastWeek ? ReplyText::LastWeek(entries) : ReplyText::ThisWeek(entries);
    cache.Keep(week, generation, reply);
    return {200, std::move(reply), {}};
}

ApiReply ApiRoutes::CountdownDate(const ApiRequest&) {
    return {200, FormatCountdownDate(calendar.StartOfWeek(clock.Now())), {}};
}

ApiReply ApiRoutes::ServerTime(const ApiRequest&) {
    return {200, FormatServerTime(clock.Now()), {}};
}

}  // namespace dld::server
