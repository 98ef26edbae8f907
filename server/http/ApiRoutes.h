#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "server/auth/SecretHashCache.h"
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

    /// Answers one request.
    ApiReply Handle(const ApiRequest& request);

    /// Answers at once what needs no database (a request of the wrong shape, the time endpoints, a
    /// weekly list kept in memory), so it need not wait for a database thread; nothing when the
    /// request must go to Handle.
    std::optional<ApiReply> AnswerFromMemory(const ApiRequest& request);

    /// Tells whether a request path belongs to the web API (under "/apis/").
    static bool Serves(std::string_view path);

    /// What the store says of a request's claim to a player.
    enum class Ownership { Owner, Unknown, Refused, Failed, Unavailable };

  private:
    struct Endpoint;
    static const Endpoint* Route(const ApiRequest& request, std::optional<ApiReply>& refusal);

    ApiReply CreatePlayer(const ApiRequest& request);
    ApiReply UpdatePlayer(const ApiRequest& request);
    ApiReply SubmitScore(const ApiRequest& request);
    ApiReply ClaimPrize(const ApiRequest& request);
    ApiReply ThisWeekList(const ApiRequest& request);
    ApiReply LastWeekList(const ApiRequest& request);
    ApiReply CountdownDate(const ApiRequest& request);
    ApiReply ServerTime(const ApiRequest& request);
    std::optional<ApiReply> KeptThisWeekList(const ApiRequest& request);
    std::optional<ApiReply> KeptLastWeekList(const ApiRequest& request);
    std::optional<ApiReply> KeptList(const ApiRequest& request, LeaderboardCache& cache,
                                     UtcSeconds week);
    std::optional<ApiReply> CountdownDateNow(const ApiRequest& request);
    std::optional<ApiReply> ServerTimeNow(const ApiRequest& request);

    Ownership CheckOwner(std::string_view playerId, std::string_view secret,
                         StoredPlayer* player = nullptr);
    std::optional<ApiReply> RequireOwner(std::string_view playerId, std::string_view authorization);
    std::optional<ApiReply> KnownPlayer(Ownership ownership, const StoredPlayer& stored);
    ApiReply WeekList(const ApiRequest& request, LeaderboardCache& cache, UtcSeconds week,
                      bool lastWeek);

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
