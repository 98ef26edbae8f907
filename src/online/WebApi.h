#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WebRequest.h"

namespace engine {
class Engine;
}

namespace platform {
class SecretStore;
struct Services;
}  // namespace platform

namespace online {

/// How a finished request turned out, judged by its status word.
enum class ReplyKind { NetworkFailure, Success, Returning, Other };

/// The game's web API as one running game reaches it: the addresses and the ownership secrets of
/// its services, the requests every screen sends (each carrying the player's ownership secret
/// when one is known) over its engine's web client. Cheap to make where a request is sent:
/// `online::WebApi(engine()).PostRecord(...)`.
class WebApi {
  public:
    /// The web API of the game that `engine` runs (its services must be installed).
    explicit WebApi(engine::Engine& engine);

    /// The web API base URL ("…/apis/"); every endpoint is this followed by its file name.
    const std::string& BaseUrl() const;
    /// The secondary base URL, used by the spinner's record post; the base URL unless one is set.
    const std::string& SecondaryBaseUrl() const;
    /// The store of ownership secrets.
    platform::SecretStore& Secrets() const;

    /// POSTs `form` to `base` + `endpoint`, authenticated as `playerId` when a secret is known.
    std::shared_ptr<engine::WebRequest> Post(const std::string& base, std::string_view endpoint,
                                             std::vector<engine::WebField> form,
                                             std::string_view playerId) const;
    /// GETs `BaseUrl()` + `endpoint`.
    std::shared_ptr<engine::WebRequest> Get(std::string_view endpoint) const;
    /// POSTs the create request of `playerId` to `base` + "player_create.php" with the player's own
    /// secret: an existing one, or a new one made and kept first. Nothing is sent (null) when a new
    /// secret cannot be kept, since a record created with a secret this device lost could not be
    /// used again.
    std::shared_ptr<engine::WebRequest> PostCreate(const std::string& base,
                                                   std::vector<engine::WebField> form,
                                                   const std::string& playerId) const;
    /// POSTs the profile's whole record to `base` + "player_update.php".
    std::shared_ptr<engine::WebRequest> PostRecord(const std::string& base) const;
    /// Judges a finished request by its status word.
    ReplyKind Judge(const engine::WebRequest& request) const;
    /// Judges a finished request as the screens keep its outcome: the reply in `reply`, and in
    /// `error` the network's failure or a reply that is neither "Success" nor "Returning"; a
    /// reply other than "Success" is logged (without the part that may hold a secret).
    ReplyKind Keep(const engine::WebRequest& request, std::string& reply, std::string& error) const;

  private:
    engine::Engine& core;
    platform::Services& services;
};

}  // namespace online
