#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// One form field of a POST, in the order it is sent.
struct WebField {
    std::string key;
    std::string value;
};

/// Extra request headers, sent as given ("Authorization", "Bearer …").
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

/// The shared state of one web request: the backend fills it in, game code polls or awaits it.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    /// True once the request has finished, successfully or with a network failure.
    bool isDone() const { return done; }
    /// True when the request could not be carried out (no connection, lookup, refused, TLS...).
    bool isNetworkError() const { return done && !error.empty(); }
    /// The failure text of a network error; empty otherwise.
    const std::string& getError() const { return error; }
    /// The HTTP status of the reply (0 until a reply arrived).
    long getStatusCode() const { return statusCode; }
    /// The body of the reply, also for HTTP error statuses.
    const std::string& getText() const { return text; }

    /// Called by a backend when a reply has arrived, whatever its status.
    void Complete(long status, std::string body) {
        statusCode = status;
        text = std::move(body);
        done = true;
    }
    /// Called by a backend when the request failed before a reply arrived.
    void Fail(std::string failure) {
        error = failure.empty() ? "network error" : std::move(failure);
        done = true;
    }

  private:
    bool done = false;
    long statusCode = 0;
    std::string error;
    std::string text;
};

/// Sends web requests; a backend polls its transfers on the main thread once per frame.
class WebClient {
  public:
    virtual ~WebClient() = default;
    /// Starts a form POST (application/x-www-form-urlencoded, UTF-8, fields in the given order).
    virtual std::shared_ptr<WebRequest> Post(const std::string& url, std::vector<WebField> form,
                                             WebHeaders headers = {}) = 0;
    /// Starts a plain GET.
    virtual std::shared_ptr<WebRequest> Get(const std::string& url, WebHeaders headers = {}) = 0;
    /// Advances transfers and completes finished requests; called on the main thread each frame.
    virtual void Poll() = 0;
    /// Abandons every request in flight (each fails with a "shut down" text); never blocks long.
    virtual void Shutdown() = 0;
};

/// A client with no network: every request fails at once. Used where no backend is installed.
class OfflineWebClient : public WebClient {
  public:
    std::shared_ptr<WebRequest> Post(const std::string&, std::vector<WebField>,
                                     WebHeaders) override {
        return failed();
    }
    std::shared_ptr<WebRequest> Get(const std::string&, WebHeaders) override { return failed(); }
    void Poll() override {}
    void Shutdown() override {}

  private:
    static std::shared_ptr<WebRequest> failed() {
        auto request = std::make_shared<WebRequest>();
        request->Fail("no network backend");
        return request;
    }
};

}  // namespace engine
