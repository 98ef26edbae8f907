#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/WebRequest.h"

namespace engine {

/// The desktop web client: every request is a libcurl transfer on one multi handle, advanced
/// without blocking by Poll() on the main thread. A transfer has no time limit of its own;
/// Shutdown() and the destructor abandon whatever is still in flight.
class CurlWebClient : public WebClient {
  public:
    /// Seconds allowed for setting up a connection (name lookup, TCP and TLS handshakes).
    static constexpr long CONNECT_TIMEOUT_SECONDS = 30;
    /// Redirects followed per request, over http and https only.
    static constexpr long MAX_REDIRECTS = 10;
    /// The failure text of a request abandoned by Shutdown() or the destructor.
    static constexpr const char* SHUT_DOWN_TEXT = "shut down";

    /// Makes a client with no request in flight.
    CurlWebClient();
    /// Abandons every request in flight, as Shutdown() does.
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    /// Starts a form POST of the fields, percent-encoded in their order.
    std::shared_ptr<WebRequest> Post(const std::string& url, std::vector<WebField> form,
                                     WebHeaders headers = {}) override;
    /// Starts a plain GET.
    std::shared_ptr<WebRequest> Get(const std::string& url, WebHeaders headers = {}) override;
    /// Advances every transfer without blocking and completes or fails the finished ones.
    void Poll() override;
    /// Removes every transfer in flight at once and fails its request with SHUT_DOWN_TEXT.
    void Shutdown() override;

    /// The number of requests started and not yet completed or failed.
    std::size_t getInFlightCount() const { return transfers.size(); }

  private:
    struct Transfer;

    std::shared_ptr<WebRequest> Start(const std::string& url, const WebHeaders& headers,
                                      std::optional<std::string> postBody);
    void Finish(CURL* easy, CURLcode result);
    void FailAll(const std::string& failure);

    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

}  // namespace engine
