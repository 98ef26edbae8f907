#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/WebRequest.h"

namespace testsupport {

/// A web client that answers each request with the next canned reply (for replies no real server
/// of ours would send), and remembers what was asked.
class CannedWebClient : public engine::WebClient {
  public:
    struct Sent {
        std::string url;
        std::vector<engine::WebField> form;
    };

    /// Queues the reply of a later request.
    void Reply(long status, std::string text) { replies.push_back({status, std::move(text)}); }
    /// Answers every request with this reply once the queued ones are used up (a clock that
    /// always tells the same time); an empty text fails them again.
    void ReplyToEvery(long status, std::string text) { standing = {status, std::move(text)}; }
    /// The requests so far, oldest first.
    const std::vector<Sent>& sent() const { return log; }

    std::shared_ptr<engine::WebRequest> Post(const std::string& url,
                                             std::vector<engine::WebField> form,
                                             engine::WebHeaders) override {
        log.push_back({url, std::move(form)});
        return Answer();
    }
    std::shared_ptr<engine::WebRequest> Get(const std::string& url, engine::WebHeaders) override {
        log.push_back({url, {}});
        return Answer();
    }
    void Poll() override {}
    void Shutdown() override {}

  private:
    std::shared_ptr<engine::WebRequest> Answer() {
        auto request = std::make_shared<engine::WebRequest>();
        if (replies.empty() && !standing.second.empty()) {
            request->Complete(standing.first, standing.second);
        } else if (replies.empty()) {
            request->Fail("no canned reply left");
        } else {
            request->Complete(replies.front().first, replies.front().second);
            replies.pop_front();
        }
        return request;
    }
    std::deque<std::pair<long, std::string>> replies;
    std::pair<long, std::string> standing;
    std::vector<Sent> log;
};

}  // namespace testsupport
