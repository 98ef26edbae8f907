#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "server/auth/SecretHashCache.h"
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
};

/// The eight endpoints of the web API under "/apis/": reads each request, proves the sender owns
/// the player it names, calls the store, and builds the reply. Safe to call from many threads at
/// once.
class ApiRoutes {
  public:
    /// Makes the routes over `store`, taking "now" from `clock` and weeks from `calendar`.
    ApiRoutes(Store& store, const Clock& clock, WeekCalendar calendar, ApiOptions options);

    /// Answers one request.
    ApiReply Handle(const ApiRequest& request);

  private:
    enum class Ownership { Owner, Unknown, Refused, Failed };

    ApiReply CreatePlayer(const ApiRequest& request);
    ApiReply UpdatePlayer(const ApiRequest& request);
    ApiReply SubmitScore(const ApiRequest& request);
    ApiReply ClaimPrize(const ApiRequest& request);
    ApiReply ThisWeekList(const ApiRequest& request);
    ApiReply LastWeekList(const ApiRequest& request);
    ApiReply CountdownDate(const ApiRequest& request);
    ApiReply ServerTime(const ApiRequest& request);

    Ownership CheckOwner(std::string_view playerId, std::string_view authorization,
                         StoredPlayer* player = nullptr);
    std::optional<ApiReply> RequireOwner(std::string_view playerId, std::string_view authorization);
    ApiReply WeekList(const ApiRequest& request, LeaderboardCache& cache, UtcSeconds week,
                      bool lastWeek);

    Store& store;
    const Clock& clock;
    WeekCalendar calendar;
    ApiOptions options;
    LeaderboardCache thisWeekCache;
    LeaderboardCache lastWeekCache;
    SecretHashCache secretHashes;
};

}  // namespace dld::server
