#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WebRequest.h"

namespace platform {
class SecretStore;
}

namespace online {

/// How a finished request turned out, judged by its status word.
enum class ReplyKind { NetworkFailure, Success, Returning, Other };

/// The game's web API: its two base addresses (settings), and the requests every screen sends,
/// each carrying the player's ownership secret when one is known.
class WebApi {
public:
    /// The web API base URL ("…/apis/"); every endpoint is this followed by its file name.
    static const std::string& BaseUrl();
    static void SetBaseUrl(std::string url);
    /// The secondary base URL, used by the spinner's record post.
    static const std::string& SecondaryBaseUrl();
    static void SetSecondaryBaseUrl(std::string url);

    /// The store of ownership secrets (the platform's; tests install their own).
    static platform::SecretStore& Secrets();
    static void InstallSecrets(std::unique_ptr<platform::SecretStore> store);

    /// POSTs `form` to `base` + `endpoint`, authenticated as `playerId` when a secret is known.
    static std::shared_ptr<engine::WebRequest> Post(const std::string& base, std::string_view endpoint,
                                                    std::vector<engine::WebField> form, std::string_view playerId);
    /// GETs `BaseUrl()` + `endpoint`.
    static std::shared_ptr<engine::WebRequest> Get(std::string_view endpoint);
    /// POSTs the profile's whole record to `base` + "player_update.php".
    static std::shared_ptr<engine::WebRequest> PostRecord(const std::string& base);
    /// Judges a finished request; keeps the secret a record reply carries.
    static ReplyKind Judge(const engine::WebRequest& request);
};

}  // namespace online
