#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/WebRequest.h"

struct emscripten_fetch_t;

namespace engine {

/// The browser's web client: every request is one of the page's own fetches, answered between
/// frames on the main thread (the page has no other). Poll() lets go of the finished ones;
/// Shutdown() and the destructor abandon whatever is still in flight.
class FetchWebClient : public WebClient {
  public:
    /// The failure text of a request abandoned by Shutdown() or the destructor.
    static constexpr const char* SHUT_DOWN_TEXT = "shut down";

    FetchWebClient();
    /// Abandons every request in flight, as Shutdown() does.
    ~FetchWebClient() override;
    FetchWebClient(const FetchWebClient&) = delete;
    FetchWebClient& operator=(const FetchWebClient&) = delete;

    /// Starts a form POST of the fields, percent-encoded in their order.
    std::shared_ptr<WebRequest> Post(const std::string& url, std::vector<WebField> form,
                                     WebHeaders headers = {}) override;
    /// Starts a plain GET.
    std::shared_ptr<WebRequest> Get(const std::string& url, WebHeaders headers = {}) override;
    /// Lets go of the fetches whose replies (or failures) have arrived.
    void Poll() override;
    /// Aborts every fetch in flight and fails its request with SHUT_DOWN_TEXT.
    void Shutdown() override;

  private:
    struct Transfer;

    std::shared_ptr<WebRequest> Start(const char* method, const std::string& url,
                                      const WebHeaders& headers,
                                      std::optional<std::string> postBody);
    static void Answered(emscripten_fetch_t* fetch);

    std::vector<std::unique_ptr<Transfer>> transfers;
};

}  // namespace engine
