/*
 * Takes each web API request from its path to a single reply. Route settles the path, method and
 * content type, and Answer then calls the chosen handler with an Exchange, from which the handler
 * moves the reply sink into whatever will finish the request. Handlers parse the form on the
 * calling thread, answer there when memory is enough, and hand the rest to the database runner.
 * Creates, writes and claims share the ownership kept in `secretHashes`, and a write that changes
 * a weekly list invalidates that list's cache before it replies.
 */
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
// Must stay in lower case, since IsForm lowers only the request's side of the comparison.
constexpr std::string_view FORM_TYPE = "application/x-www-form-urlencoded";
// About 100 bytes each: some 20 MB for the players of a busy week.
constexpr std::size_t SECRET_HASHES_KEPT = 200'000;
// Last week's places that win a prize.
constexpr int PRIZE_RANKS = 6;

// For example, Fail(404, "unknown player") gives the body "Error: unknown player".
ApiReply Fail(int status, std::string_view text) {
    // No failure text may begin with a status word that the game reads as a success.
    return {status, fmt::format("Error: {}", text), {}};
}

ApiReply BadRequest(std::string_view detail) {
    return Fail(400, fmt::format("bad request: {}", detail));
}

// Only Unavailable becomes a 503. Any other status ends as a 500, including one its caller did not
// expect, so statuses with a meaning of their own must be handled before this call.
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

// Accepts the form type in any letter case, alone or followed by parameters:
// "Application/X-WWW-Form-Urlencoded; charset=utf-8" passes, while
// "application/x-www-form-urlencodedx" fails on the character after the type.
bool IsForm(std::string_view contentType) {
    if (contentType.size() < FORM_TYPE.size()) {
        return false;
    }
    for (std::size_t i = 0; i < FORM_TYPE.size(); ++i) {
        // The cast is needed because std::tolower is undefined for a negative char other than EOF,
        // which a header byte above 127 can be.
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

// Turns a failed ownership check into its reply. Owner and Unknown would fall into the default and
// become a 500, so callers deal with those two first.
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

// A record without a hash is open, so it accepts any sender, with or without a secret.
bool IsOwnedBy(const OwnerHash& owner, std::string_view secret) {
    return !owner || PlayerSecret::Matches(secret, *owner);
}

}  // namespace

// The store and the clock are held by reference and must outlive the routes.
ApiRoutes::ApiRoutes(Store& store, const Clock& clock, WeekCalendar calendar, ApiOptions options)
    : store(store),
      clock(clock),
      calendar(calendar),
      options(options),
      thisWeekCache(options.leaderboardCacheAge),
      lastWeekCache(options.leaderboardCacheAge),
      secretHashes(SECRET_HASHES_KEPT),
      createLimit(options.createLimit) {}

// One row of the routing table: the path after the prefix, the one method it is listed under, and
// the handler to call.
struct ApiRoutes::Endpoint {
    std::string_view name;
    std::string_view method;
    void (ApiRoutes::*answer)(const ApiRequest&, Exchange&);
};

// One request being answered: where its reply goes, and how its waits leave the calling thread.
struct ApiRoutes::Exchange {
    // Handlers move this out, either to answer or into work that outlives the call. `database` is
    // only a reference to Answer's argument, so the Exchange itself must not be captured by such
    // work.
    ReplySink reply;
    const DatabaseRunner& database;
};

// Returns the endpoint, or null with `refusal` filled in; Answer relies on one of the two being
// there. The checks go from path to method to content type, so a wrong method on an unknown path
// is a 404, not a 405.
const ApiRoutes::Endpoint* ApiRoutes::Route(const ApiRequest& request,
                                            std::optional<ApiReply>& refusal) {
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
    // "/apis/player_create.php" becomes "player_create.php". A path without the prefix becomes an
    // empty name, which matches no row and so ends in the 404.
    auto name = request.path.starts_with(API_PREFIX) ? request.path.substr(API_PREFIX.size())
                                                     : std::string_view{};
    for (const auto& endpoint : ENDPOINTS) {
        if (endpoint.name != name) {
            continue;
        }
        // HEAD is let through wherever GET is, and the 405 reply lists both.
        bool isGet = endpoint.method == "GET";
        if (request.method != endpoint.method && !(isGet && request.method == "HEAD")) {
            refusal = Fail(405, "method not allowed");
            refusal->allow = isGet ? "GET, HEAD" : "POST";
            return nullptr;
        }
        // GET endpoints read no form, so their content type is not looked at.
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

void ApiRoutes::Answer(const ApiRequest& request, ReplySink reply, const DatabaseRunner& database) {
    std::optional<ApiReply> refusal;
    const auto* endpoint = Route(request, refusal);
    if (!endpoint) {
        return reply(std::move(*refusal));
    }
    // Lives only until the handler returns, which may be before the reply is sent.
    Exchange exchange{std::move(reply), database};
    (this->*endpoint->answer)(request, exchange);
}

// Compares the secret with the player's ownership, from memory when it can and else from the
// store. A caller that passes `player` wants the whole record, which the cache does not hold, so
// the store is then always read.
ApiRoutes::Ownership ApiRoutes::CheckOwner(std::string_view playerId, std::string_view secret,
                                           StoredPlayer* player) {
    if (!player) {
        // Two levels of optional: an empty result means nothing is kept for this id, while a
        // result holding an empty OwnerHash means the record is known to be open.
        if (auto owner = secretHashes.Find(playerId)) {
            return IsOwnedBy(*owner, secret) ? Ownership::Owner : Ownership::Refused;
        }
    }
    StoredPlayer stored;
    switch (store.FindPlayer(playerId, stored)) {
        case StoreStatus::Ok:
            break;
        case StoreStatus::NotFound:
            // Nothing is kept for an unknown id, so a later create of it is not hidden by an old
            // answer.
            return Ownership::Unknown;
        case StoreStatus::Unavailable:
            return Ownership::Unavailable;
        default:
            return Ownership::Failed;
    }
    // Kept even when the secret turns out wrong, because it describes the record and not the
    // sender. Another request for this id can then be decided without a read.
    secretHashes.Keep(playerId, stored.secretHash);
    // Decided before `stored` is moved away below. `player` is filled in on a refusal too, so
    // callers must look at the result before they use the record.
    bool owner = IsOwnedBy(stored.secretHash, secret);
    if (player) {
        *player = std::move(stored);
    }
    return owner ? Ownership::Owner : Ownership::Refused;
}

// Returns nothing when the request may go on, or the reply that ends it.
std::optional<ApiReply> ApiRoutes::RequireOwner(std::string_view playerId,
                                                std::string_view secret) {
    switch (auto ownership = CheckOwner(playerId, secret)) {
        case Ownership::Owner:
            return std::nullopt;
        case Ownership::Unknown:
            return UnknownPlayer();
        default:
            return Refusal(ownership);
    }
}

// Proves the request comes from the player's owner, then runs `write`, which hands one queued
// write to the store. An owner kept in memory costs no read, and a store that queues writes lets
// the write leave from this thread: the request then reaches the database in one hand-off, to the
// writer itself. Otherwise both run on a database thread.
template <typename Write>
void ApiRoutes::AsOwner(const ApiRequest& request, const std::string& playerId, Exchange& exchange,
                        Write write) {
    auto secret = ReadSecret(request.authorization);
    if (!secret) {
        return exchange.reply(BadSecret());
    }
    // The short way needs both a store that queues and an ownership in memory. Without either,
    // `write` or the check could hold up the calling thread, so both go to the runner.
    if (store.QueuesWrites()) {
        if (auto owner = secretHashes.Find(playerId)) {
            if (!IsOwnedBy(*owner, *secret)) {
                return exchange.reply(Refused());
            }
            return write(std::move(exchange.reply));
        }
    }
    // `playerId` is copied because the caller's string may be gone when this runs. `secret` is a
    // view into the request, so the request's text must stay in place until then. The lambda is
    // mutable because `write` and `reply` are moved from or changed when they run.
    exchange.database([this, playerId, secret = *secret, write = std::move(write),
                       reply = std::move(exchange.reply)]() mutable {
        if (auto refusal = RequireOwner(playerId, secret)) {
            return reply(std::move(*refusal));
        }
        write(std::move(reply));
    });
}

// Nothing means the id is free and the create may go on. `stored` is read only for Owner, so a
// refused sender sees none of the record.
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
void ApiRoutes::CreatePlayer(const ApiRequest& request, Exchange& exchange) {
    PlayerRecord record;
    std::string error;
    if (!ApiForms::ReadRecord(request.body, record, error)) {
        return exchange.reply(BadRequest(error));
    }
    auto secret = ReadSecret(request.authorization);
    if (!secret) {
        return exchange.reply(BadSecret());
    }
    // `secret` and `clientAddress` are views, so the text behind them must stay in place until
    // this work has run. The record is owned by the lambda.
    exchange.database([this, record = std::move(record), secret = *secret,
                       clientAddress = request.clientAddress, reply = std::move(exchange.reply)] {
        reply(StoreNewPlayer(record, secret, clientAddress));
    });
}

ApiReply ApiRoutes::StoreNewPlayer(const PlayerRecord& record, std::string_view secret,
                                   std::string_view clientAddress) {
    StoredPlayer stored;
    // Comes before the secret rule and the create limit, so a returning player is never turned
    // away by either. An open record stays reachable even when new players need a secret.
    if (auto known = KnownPlayer(CheckOwner(record.playerId, secret, &stored), stored)) {
        return *known;
    }
    if (secret.empty() && options.requireOwnerSecret) {
        return Fail(401,
                    "this server creates players only with an owner secret "
                    "(Authorization: Bearer)");
    }
    // Asked only for an id the store does not know, so repeating a create that succeeded does not
    // reach the limit.
    if (!createLimit.Allow(clientAddress)) {
        return Fail(429, "too many new players from this address, try again in a minute");
    }
    // Stays empty for a create without a secret, which makes the record open.
    OwnerHash owner;
    if (!secret.empty()) {
        owner = PlayerSecret::Hash(secret);
    }
    switch (auto status = store.InsertPlayer(record, owner)) {
        case StoreStatus::Ok:
            // Kept only after the insert succeeded, so the player's first update or score needs no
            // ownership read.
            secretHashes.Keep(record.playerId, owner);
            return {200, ReplyText::Record("Success", record), {}};
        // The check above found no player and left `stored` empty, so it is run again to fetch the
        // winner's record. If the id is unknown once more, KnownPlayer returns nothing and
        // value_or makes it a 500.
        case StoreStatus::AlreadyExists:
            // Another create of the same id came first; its owner decides.
            return KnownPlayer(CheckOwner(record.playerId, secret, &stored), stored)
                .value_or(StorageFailure(StoreStatus::Failed));
        default:
            return StorageFailure(status);
    }
}

void ApiRoutes::UpdatePlayer(const ApiRequest& request, Exchange& exchange) {
    PlayerRecord record;
    std::string error;
    if (!ApiForms::ReadRecord(request.body, record, error)) {
        return exchange.reply(BadRequest(error));
    }
    // A copy, because the record is moved into the lambda within the same call that reads the id.
    auto playerId = record.playerId;
    AsOwner(request, playerId, exchange,
            [this, record = std::move(record)](ReplySink reply) mutable {
                // The reply text is made here, so the writer spends its time on writes alone.
                auto success = ReplyText::Record("Success", record);
                // Moves the record away, so the reply text has to exist before this line. The
                // callback owns the text and the sink, as it may run after this function has
                // returned.
                store.UpdatePlayerThen(std::move(record),
                                       [reply = std::move(reply),
                                        success = std::move(success)](StoreStatus status) mutable {
                                           switch (status) {
                                               case StoreStatus::Ok:
                                                   return reply({200, std::move(success), {}});
                                               // Possible even after the ownership check, since
                                               // that check may have come from memory without
                                               // touching the store.
                                               case StoreStatus::NotFound:
                                                   return reply(UnknownPlayer());
                                               default:
                                                   return reply(StorageFailure(status));
                                           }
                                       });
            });
}

void ApiRoutes::SubmitScore(const ApiRequest& request, Exchange& exchange) {
    ScoreForm form;
    std::string error;
    if (!ApiForms::ReadScore(request.body, form, error)) {
        return exchange.reply(BadRequest(error));
    }
    auto playerId = form.playerId;
    AsOwner(request, playerId, exchange, [this, form = std::move(form)](ReplySink reply) mutable {
        // Read once for both the week and the time of the entry. With two readings, a score sent
        // as the week turns could carry a time outside the week it is filed under.
        auto now = clock.Now();
        ScoreEntry entry{calendar.StartOfWeek(now), std::move(form.playerId),
                         std::move(form.username), form.highScore, now};
        store.SubmitScoreThen(std::move(entry),
                              [this, reply = std::move(reply)](StoreStatus status, bool raised) {
                                  if (status != StoreStatus::Ok) {
                                      return reply(StorageFailure(status));
                                  }
                                  // A score that raised nothing leaves the list as it was, so the
                                  // kept text can stay. Invalidating comes before the reply, so it
                                  // is done by the time the game hears of its success.
                                  if (raised) {
                                      thisWeekCache.Invalidate();
                                  }
                                  reply({200, "Success", {}});
                              });
    });
}

// Only the first six places of last week win a prize. A claim of a prize already taken answers
// Success again and changes nothing, so a claim retried after a lost reply does not fail.
void ApiRoutes::ClaimPrize(const ApiRequest& request, Exchange& exchange) {
    ScoreForm form;
    std::string error;
    if (!ApiForms::ReadScore(request.body, form, error)) {
        return exchange.reply(BadRequest(error));
    }
    // The form is shared with score posts, where the flag may be 0; a claim is accepted only with
    // 1.
    if (!form.playerHasGottenReward) {
        return exchange.reply(BadRequest("a claim sends \"player_has_gotten_reward\" 1"));
    }
    auto secret = ReadSecret(request.authorization);
    if (!secret) {
        return exchange.reply(BadSecret());
    }
    // Does not go through AsOwner: a claim has to read last week's winners before it writes, so
    // the whole of it runs where waiting is allowed.
    exchange.database(
        [this, form = std::move(form), secret = *secret, reply = std::move(exchange.reply)] {
            auto refusal = RequireOwner(form.playerId, secret);
            reply(refusal ? std::move(*refusal) : StoreClaim(form));
        });
}

ApiReply ApiRoutes::StoreClaim(const ScoreForm& form) {
    auto lastWeek = calendar.StartOfPreviousWeek(clock.Now());
    std::vector<LeaderboardEntry> winners;
    // Reads the store and not `lastWeekCache`, which holds finished reply text and may lag behind
    // a prize just taken.
    if (auto status = store.ReadTopOfWeek(lastWeek, PRIZE_RANKS, winners);
        status != StoreStatus::Ok) {
        return StorageFailure(status);
    }
    // Both id and score must match: a winner listed with 900 who claims with 850 gets the 409.
    auto entry = std::find_if(winners.begin(), winners.end(), [&form](const auto& winner) {
        return winner.playerId == form.playerId && winner.score == form.highScore;
    });
    if (entry == winners.end()) {
        return Fail(409, "no prize: this player with that score is not in last week's first six");
    }
    if (entry->prizeTaken) {
        return {200, "Success", {}};
    }
    // The week, id and score are passed again so that the write names the same entry that was just
    // found. NotFound means it no longer matched by then, and gets the same 409 as a claim that
    // was never on the list.
    switch (auto status = store.MarkPrizeTaken(lastWeek, form.playerId, form.highScore)) {
        case StoreStatus::Ok:
            // Only a claim that changed something reaches this; a repeated one returned above and
            // leaves the cache alone.
            lastWeekCache.Invalidate();
            return {200, "Success", {}};
        case StoreStatus::NotFound:
            return Fail(409,
                        "no prize: this player with that score is not in last week's first six");
        default:
            return StorageFailure(status);
    }
}

// The week is worked out here once and used for both the cache and the store, so a request that
// waits while the week turns still gets and keeps the list of the week it asked in.
void ApiRoutes::ThisWeekList(const ApiRequest& request, Exchange& exchange) {
    WeekList(request, exchange, thisWeekCache, calendar.StartOfWeek(clock.Now()), false);
}

void ApiRoutes::LastWeekList(const ApiRequest& request, Exchange& exchange) {
    WeekList(request, exchange, lastWeekCache, calendar.StartOfPreviousWeek(clock.Now()), true);
}

// Answers a weekly list from its cache, or reads it from the store and keeps the finished text.
// `lastWeek` only chooses the text format; `week` and `cache` must already belong together.
void ApiRoutes::WeekList(const ApiRequest& request, Exchange& exchange, LeaderboardCache& cache,
                         UtcSeconds week, bool lastWeek) {
    std::string playerId;
    std::string error;
    if (!ApiForms::ReadListRequest(request.body, playerId, error)) {
        return exchange.reply(BadRequest(error));
    }
    // The lists are public: the id is only checked for form, so the reply tells nothing of it.
    if (auto kept = cache.Find(week)) {
        return exchange.reply({200, std::move(*kept), {}});
    }
    // `cache` is captured by reference, which holds because it is a member of these routes; they
    // must therefore outlive any work handed to the runner.
    exchange.database([this, &cache, week, lastWeek, reply = std::move(exchange.reply)] {
        // Taken before the read so that Keep can tell whether the list changed meanwhile. If the
        // generation is 7 here and a raised score invalidates the cache during the read, the rows
        // may lack that score, and the 7 passed to Keep marks them as older.
        auto generation = cache.getGeneration();
        std::vector<LeaderboardEntry> entries;
        if (auto status = store.ReadTopOfWeek(week, options.leaderboardSize, entries);
            status != StoreStatus::Ok) {
            return reply(StorageFailure(status));
        }
        auto text = lastWeek ? ReplyText::LastWeek(entries) : ReplyText::ThisWeek(entries);
        // Keep gets the text before the next line moves it into the reply.
        cache.Keep(week, generation, text);
        reply({200, std::move(text), {}});
    });
}

// Needs no form and no store, so it answers on the calling thread. The formatter is given the
// start of the current week, not its end.
void ApiRoutes::CountdownDate(const ApiRequest&, Exchange& exchange) {
    exchange.reply({200, FormatCountdownDate(calendar.StartOfWeek(clock.Now())), {}});
}

void ApiRoutes::ServerTime(const ApiRequest&, Exchange& exchange) {
    exchange.reply({200, FormatServerTime(clock.Now()), {}});
}

}  // namespace dld::server
