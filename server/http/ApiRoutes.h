#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/auth/SecretHashCache.h"
#include "server/http/ApiForms.h"
#include "server/http/CreateLimit.h"
#include "server/http/LeaderboardCache.h"
#include "server/store/Store.h"
#include "server/week/Clock.h"
#include "server/week/WeekCalendar.h"

namespace dld::server {

/// One request as the routes see it, free of the HTTP library.
struct ApiRequest {
    std::string_view method;
    std::string_view path;
    std::string_view contentType;
    std::string_view authorization;
    std::string_view body;
    /// The client's address (the peer, or the forwarded one behind a trusted load balancer).
    std::string_view clientAddress;
};

/// One reply: HTTP status, plain-text body, and the allowed methods for a 405.
struct ApiReply {
    int status = 200;
    std::string body;
    std::string allow;
};

/// Takes a request's reply, exactly once, on whichever thread finishes the request.
using ReplySink = std::function<void(ApiReply reply)>;

/// Runs the part of a request that waits for the database, on a thread that may wait.
using DatabaseRunner = std::function<void(std::function<void()> work)>;

/// Settings of the routes.
struct ApiOptions {
    int leaderboardSize = 100;
    std::chrono::milliseconds leaderboardCacheAge{1000};
    /// New players one client address may create per minute; 0 for no limit.
    int createLimit = 0;
    /// Refuse creates of new players that carry no owner secret.
    bool requireOwnerSecret = false;
};

/// The eight endpoints of the web API under "/apis/": reads each request, proves the sender owns
/// the player it names (unless the record is open), calls the store, and builds the reply. Safe to
/// call from many threads at once.
class ApiRoutes {
  public:
    /// Makes the routes over `store`, taking "now" from `clock` and weeks from `calendar`.
    ApiRoutes(Store& store, const Clock& clock, WeekCalendar calendar, ApiOptions options);

    /// Answers one request through `reply`: at once when memory answers it (a refusal of its shape,
    /// the time, a weekly list kept in memory, an owner's write that the store queues), else once
    /// `database` has run what waits for the database. The form is parsed once, on this thread; a
    /// write is answered only once it is durable.
    void Answer(const ApiRequest& request, ReplySink reply, const DatabaseRunner& database);

    /// Tells whether a request path belongs to the web API (under "/apis/").
    static bool Serves(std::string_view path);

    /// What the store says of a request's claim to a player.
    enum class Ownership { Owner, Unknown, Refused, Failed, Unavailable };

  private:
    struct Endpoint;
    struct Exchange;
    static const Endpoint* Route(const ApiRequest& request, std::optional<ApiReply>& refusal);

    void CreatePlayer(const ApiRequest& request, Exchange& exchange);
    void UpdatePlayer(const ApiRequest& request, Exchange& exchange);
    void SubmitScore(const ApiRequest& request, Exchange& exchange);
    void ClaimPrize(const ApiRequest& request, Exchange& exchange);
    void ThisWeekList(const ApiRequest& request, Exchange& exchange);
    void LastWeekList(const ApiRequest& request, Exchange& exchange);
    void CountdownDate(const ApiRequest& request, Exchange& exchange);
    void ServerTime(const ApiRequest& request, Exchange& exchange);

    ApiReply StoreNewPlayer(const PlayerRecord& record, std::string_view secret,
                            std::string_view clientAddress);
    ApiReply StoreClaim(const ScoreForm& form);
    void WeekList(const ApiRequest& request, Exchange& exchange, LeaderboardCache& cache,
                  UtcSeconds week, bool lastWeek);
    template <typename Write>
    void AsOwner(const ApiRequest& request, const std::string& playerId, Exchange& exchange,
                 Write write);

    Ownership CheckOwner(std::string_view playerId, std::string_view secret,
                         StoredPlayer* player = nullptr);
    std::optional<ApiReply> RequireOwner(std::string_view playerId, std::string_view secret);
    std::optional<ApiReply> KnownPlayer(Ownership ownership, const StoredPlayer& stored);

    Store& store;
    const Clock& clock;
    WeekCalendar calendar;
    ApiOptions options;
    LeaderboardCache thisWeekCache;
    LeaderboardCache lastWeekCache;
    SecretHashCache secretHashes;
    CreateLimit createLimit;
};

}  // namespace dld::server
