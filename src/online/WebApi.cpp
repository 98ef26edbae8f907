/*
 * Builds and sends the web requests and sorts their finished replies into kinds. Post adds a
 * bearer header when the secret store knows the player, and Judge fills that store from record
 * replies, so a secret received once authenticates later posts for the same id. The addresses and
 * the store are process-wide state, created on first use and replaceable through the setters.
 */
#include "online/WebApi.h"

#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "online/PlayerRecord.h"
#include "platform/secrets/SecretStore.h"

namespace online {

namespace {

std::string& Base() {
    static std::string url = "http://127.0.0.1:8080/apis/";
    return url;
}

std::string& SecondaryBase() {
    static std::string url = "http://127.0.0.1:8080/apis/";
    return url;
}

std::unique_ptr<platform::SecretStore>& InstalledSecrets() {
    static std::unique_ptr<platform::SecretStore> store;
    return store;
}

}  // namespace

const std::string& WebApi::BaseUrl() { return Base(); }
void WebApi::SetBaseUrl(std::string url) { Base() = std::move(url); }
const std::string& WebApi::SecondaryBaseUrl() { return SecondaryBase(); }
void WebApi::SetSecondaryBaseUrl(std::string url) { SecondaryBase() = std::move(url); }

// The file store is made only if none is installed by the first call, and that needs a current
// engine. The reference is good until InstallSecrets replaces the store; installing null makes the
// next call build a file store again.
platform::SecretStore& WebApi::Secrets() {
    auto& store = InstalledSecrets();
    if (!store) store = std::make_unique<platform::FileSecretStore>(engine::Engine::Current().paths().dataFolder());
    return *store;
}

void WebApi::InstallSecrets(std::unique_ptr<platform::SecretStore> store) { InstalledSecrets() = std::move(store); }

std::shared_ptr<engine::WebRequest> WebApi::Post(const std::string& base, std::string_view endpoint,
                                                 std::vector<engine::WebField> form, std::string_view playerId) {
    engine::WebHeaders headers;
    if (!playerId.empty()) {
        // An empty id or an unknown secret still sends the request, just without the header.
        if (auto secret = Secrets().Get(playerId)) headers.emplace_back("Authorization", "Bearer " + *secret);
    }
    return engine::Engine::Current().web().Post(base + std::string(endpoint), std::move(form), std::move(headers));
}

std::shared_ptr<engine::WebRequest> WebApi::Get(std::string_view endpoint) {
    return engine::Engine::Current().web().Get(BaseUrl() + std::string(endpoint));
}

std::shared_ptr<engine::WebRequest> WebApi::PostRecord(const std::string& base) {
    // PlayerData::instance must be set before this call, since it is dereferenced unchecked.
    RecordValues record = RecordValues::FromProfile(*PlayerData::instance);
    return Post(base, "player_update.php", record.Form(), record.playerId);
}

ReplyKind WebApi::Judge(const engine::WebRequest& request) {
    if (request.isNetworkError()) return ReplyKind::NetworkFailure;
    const std::string& reply = request.getText();
    // A first create hands back the secret that proves this device owns the record.
    if (std::string secret = ReplySecret(reply); !secret.empty()) {
        RecordValues record;
        // The whole record has to parse because the secret is filed under the player id it
        // contains, the same key Post looks up.
        if (ParseRecordReply(reply, record)) Secrets().Put(record.playerId, secret);
    }
    if (IsSuccess(reply)) return ReplyKind::Success;
    if (IsReturning(reply)) return ReplyKind::Returning;
    return ReplyKind::Other;
}

}  // namespace online
