/*
 * Sends the game's web requests and sorts the finished ones by outcome. `PostCreate` and
 * `PostRecord` prepare their data and then go through `Post`, which looks up the player's secret
 * and adds it as a header. `Keep` builds on `Judge` to hand a screen its texts. The object holds
 * only references, so the engine and its services must outlive it.
 */
#include "online/WebApi.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/PlayerData.h"
#include "online/PlayerRecord.h"
#include "platform/Services.h"
#include "platform/secrets/SecretStore.h"

namespace online {

WebApi::WebApi(engine::Engine& engine) : core(engine), services(platform::Services::Of(engine)) {}

const std::string& WebApi::BaseUrl() const {
    return services.webApi.baseUrl;
}
const std::string& WebApi::SecondaryBaseUrl() const {
    const std::string& secondary = services.webApi.secondaryBaseUrl;
    return secondary.empty() ? services.webApi.baseUrl : secondary;
}
platform::SecretStore& WebApi::Secrets() const {
    return *services.secrets;
}

std::shared_ptr<engine::WebRequest> WebApi::Post(const std::string& base, std::string_view endpoint,
                                                 std::vector<engine::WebField> form,
                                                 std::string_view playerId) const {
    engine::WebHeaders headers;
    if (!playerId.empty()) {
        // With no secret stored for this player the request still goes out, just without the
        // header.
        if (auto secret = Secrets().Get(playerId))
            headers.emplace_back("Authorization", "Bearer " + *secret);
    }
    return core.web().Post(base + std::string(endpoint), std::move(form), std::move(headers));
}

std::shared_ptr<engine::WebRequest> WebApi::Get(std::string_view endpoint) const {
    return core.web().Get(BaseUrl() + std::string(endpoint));
}

std::shared_ptr<engine::WebRequest> WebApi::PostCreate(const std::string& base,
                                                       std::vector<engine::WebField> form,
                                                       const std::string& playerId) const {
    // A stored secret is reused, so repeating a create request for the same player sends the same
    // one.
    if (!Secrets().Get(playerId)) {
        auto secret = platform::MakeOwnerSecret();
        // Storing has to come before posting, because `Post` takes the secret from the store and
        // not from here.
        if (!secret || !Secrets().Put(playerId, *secret)) return nullptr;
    }
    return Post(base, "player_create.php", std::move(form), playerId);
}

std::shared_ptr<engine::WebRequest> WebApi::PostRecord(const std::string& base) const {
    platform::RecordPostWatcher* watcher = services.recordPostWatcher;
    // The watcher runs before the profile is read, so a change it makes to the profile is part of
    // this post.
    if (watcher) watcher->BeforeRecordPost();
    RecordValues record = RecordValues::FromProfile(*PlayerData::instance);
    auto request = Post(base, "player_update.php", record.Form(), record.playerId);
    if (watcher) watcher->AfterRecordPost(request);
    return request;
}

ReplyKind WebApi::Judge(const engine::WebRequest& request) const {
    // Tested first, so that a request that failed on the network is not judged by its text.
    if (request.isNetworkError()) return ReplyKind::NetworkFailure;
    const std::string& reply = request.getText();
    if (IsSuccess(reply)) return ReplyKind::Success;
    if (IsReturning(reply)) return ReplyKind::Returning;
    return ReplyKind::Other;
}

ReplyKind WebApi::Keep(const engine::WebRequest& request, std::string& reply,
                       std::string& error) const {
    ReplyKind kind = Judge(request);
    if (kind == ReplyKind::NetworkFailure) {
        // `reply` is left untouched on this path, and `error` is left untouched on Success and
        // Returning, so a caller that reuses its strings must clear them itself.
        error = request.getError();
        return kind;
    }
    reply = request.getText();
    if (kind == ReplyKind::Success) return kind;
    std::string logged = ReplyForLog(reply);
    core.log().Write(logged);
    // Returning is logged but is not an error. For other replies `error` gets the same shortened
    // text as the log.
    if (kind != ReplyKind::Returning) error = logged;
    return kind;
}

}  // namespace online
