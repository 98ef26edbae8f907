/*
 * Exercises the curl based web client over real sockets on the local machine. Requests advance
 * only while the client is polled, so the tests start them, poll on their own thread with a time
 * limit, and then check error, status and text. LoopbackServer answers from its own threads, while
 * SilentListener takes in bytes without replying, which exposes the raw request and keeps
 * transfers hanging. The central distinction is between an HTTP reply of any status, which counts
 * as success, and a network failure, which sets an error and leaves the text empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlWebClient.h"
#include "net/LoopbackServer.h"
#include "net/SilentListener.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Requests = std::vector<std::shared_ptr<WebRequest>>;

constexpr auto POLL_LIMIT = 5s;

// Polls like the frame loop does, until `finished` holds or the time limit has passed.
bool pollUntil(WebClient& client, const std::function<bool()>& finished) {
    const auto deadline = std::chrono::steady_clock::now() + POLL_LIMIT;
    while (std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        if (finished()) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

bool pollUntilDone(WebClient& client, const Requests& requests) {
    return pollUntil(client, [&requests] {
        return std::all_of(requests.begin(), requests.end(),
                           [](const auto& request) { return request->isDone(); });
    });
}

// Polls until the silent listener has received the whole head and at least `size` bytes.
bool pollUntilReceived(WebClient& client, nettest::SilentListener& listener, std::size_t size) {
    return pollUntil(client, [&listener, size] {
        const std::string& received = listener.Receive();
        return received.size() >= size && received.find("\r\n\r\n") != std::string::npos;
    });
}

// Polls a while with a request that must stay unfinished, so that its transfer is under way.
void pollWhilePending(WebClient& client, const std::shared_ptr<WebRequest>& request) {
    for (int frame = 0; frame < 50; ++frame) {
        client.Poll();
        ASSERT_FALSE(request->isDone()) << request->getError();
        std::this_thread::sleep_for(1ms);
    }
}

class CurlWebClientTest : public ::testing::Test {
  protected:
    // A port of 0 means the server did not start; the fatal failure keeps the test body from
    // running against it.
    void SetUp() override { ASSERT_GT(server.getPort(), 0); }

    // Finishes one request and expects a reply rather than a network failure.
    void expectReply(const std::shared_ptr<WebRequest>& request, long status,
                     const std::string& text) {
        // Reading the result of an unfinished request would be pointless, so a timeout ends the
        // helper here.
        ASSERT_TRUE(pollUntilDone(client, {request}));
        EXPECT_FALSE(request->isNetworkError()) << request->getError();
        EXPECT_EQ(request->getError(), "");
        EXPECT_EQ(request->getStatusCode(), status);
        EXPECT_EQ(request->getText(), text);
    }

    nettest::LoopbackServer server;
    // Declared after the server so that it goes first and closes its kept-alive connections.
    CurlWebClient client;
};

TEST_F(CurlWebClientTest, PostSendsFieldsInOrderPercentEncoded) {
    struct Case {
        std::vector<WebField> form;
        std::string body;
    };
    const Case cases[] = {
        {{{"name", "Jé"}, {"a&b", "c=d"}, {"plus", "1+1"}, {"space", "a b"}, {"record", "1|2|3"}},
         "name=J%C3%A9&a%26b=c%3Dd&plus=1%2B1&space=a%20b&record=1%7C2%7C3"},
        {{{"z", "1"}, {"a", "2"}, {"z", "3"}, {"empty", ""}}, "z=1&a=2&z=3&empty="},
        {{}, ""},
    };
    // The echo route returns the body undecoded, so the comparison covers the exact bytes sent: a
    // space as %20 rather than a plus, repeated keys kept, and an empty value still followed by
    // its equals sign.
    for (const auto& [form, body] : cases) {
        SCOPED_TRACE(body);
        expectReply(client.Post(server.Url("/echo"), form), 200, body);
    }
}

TEST_F(CurlWebClientTest, FormParserReadsBackTheUtf8Values) {
    const auto request = client.Post(
        server.Url("/fields"), {{"name", "Jé"}, {"a&b", "c=d"}, {"plus", "1+1"}, {"space", "a b"}});
    ASSERT_TRUE(pollUntilDone(client, {request}));
    // The server lists its parsed fields sorted by key, which is why "a&b" precedes "name"
    // although it was sent second.
    EXPECT_EQ(request->getText(), "a&b=c=d\nname=Jé\nplus=1+1\nspace=a b\n");
}

TEST_F(CurlWebClientTest, SendsContentTypeAndRequestHeaders) {
    const WebHeaders headers = {{"Authorization", "Bearer token-1"}};
    struct Case {
        std::shared_ptr<WebRequest> request;
        long status;
        std::string text;
    };
    // Building the array starts all five requests, so they are in flight together. The ones
    // without an Authorization header must get 404, which shows that headers given to one request
    // do not leak into another.
    const Case cases[] = {
        {client.Post(server.Url("/header/Content-Type"), {{"a", "1"}}), 200,
         "application/x-www-form-urlencoded"},
        {client.Post(server.Url("/header/Authorization"), {{"a", "1"}}, headers), 200,
         "Bearer token-1"},
        {client.Post(server.Url("/header/Authorization"), {{"a", "1"}}), 404, "absent"},
        {client.Get(server.Url("/header/Authorization"), headers), 200, "Bearer token-1"},
        {client.Get(server.Url("/header/Content-Type")), 404, "absent"},
    };
    for (const auto& [request, status, text] : cases) {
        SCOPED_TRACE(text);
        expectReply(request, status, text);
    }
}

TEST(CurlWebClientWireTest, SendsEachHeaderAsOneLine) {
    nettest::SilentListener listener;
    ASSERT_GT(listener.getPort(), 0);
    CurlWebClient client;
    client.Get(listener.Url(), {{"Authorization", "Bearer token-1"}, {"X-Empty", ""}});
    // A size of 0 waits for the head alone, as a GET sends no body.
    ASSERT_TRUE(pollUntilReceived(client, listener, 0));
    const std::string& head = listener.Receive();
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test.
    EXPECT_EQ(head.rfind("GET / HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nAuthorization: Bearer token-1\r\n"), std::string::npos) << head;
    // Curl reads a custom header given as a name and a bare colon as an order to leave that header
    // out, so an empty value needs curl's special form to reach the wire.
    EXPECT_NE(head.find("\r\nX-Empty:\r\n"), std::string::npos) << head;
}

// For large HTTP/1.1 posts curl by default sends "Expect: 100-continue" and holds the body back
// for an answer. The listener gives none, so the header has to be absent for the body to follow
// straight away. The body is 5 + 2,000,000 bytes, which Content-Length must match.
TEST(CurlWebClientWireTest, LongFormGoesWholeWithoutWaitingForContinue) {
    nettest::SilentListener listener;
    ASSERT_GT(listener.getPort(), 0);
    CurlWebClient client;
    const std::string body = "long=" + std::string(2'000'000, 'x');
    client.Post(listener.Url(), {{"long", std::string(2'000'000, 'x')}});
    ASSERT_TRUE(pollUntilReceived(client, listener, body.size()));
    const std::string& received = listener.Receive();
    // The 4 keeps the blank line that ends the head, so the head and body sizes add up to
    // everything received.
    const std::string head = received.substr(0, received.find("\r\n\r\n") + 4);
    EXPECT_EQ(head.rfind("POST / HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"),
              std::string::npos)
        << head;
    EXPECT_NE(head.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"),
              std::string::npos)
        << head;
    EXPECT_EQ(head.find("Expect"), std::string::npos) << head;
    EXPECT_TRUE(received.size() == head.size() + body.size() && received.ends_with(body));
}

TEST_F(CurlWebClientTest, GetDeliversTheReply) {
    expectReply(client.Get(server.Url("/hello")), 200, "hello there");
}

TEST_F(CurlWebClientTest, ErrorStatusDeliversItsBodyAndIsNoFailure) {
    // Both methods are tried because an error status must neither drop the body nor turn into a
    // network error on either path.
    for (const char* status : {"403", "404", "500", "503"}) {
        SCOPED_TRACE(status);
        const std::string path = std::string("/status/") + status;
        expectReply(client.Get(server.Url(path)), std::stol(status),
                    std::string("body of ") + status);
        expectReply(client.Post(server.Url(path), {{"a", "1"}}), std::stol(status),
                    std::string("body of ") + status);
    }
}

TEST_F(CurlWebClientTest, FollowsRedirectsOverHttpOnly) {
    expectReply(client.Get(server.Url("/redirect/hello")), 200, "hello there");

    // The first target leaves HTTP for a local file and must be refused instead of read. The
    // second redirects to itself, so only a limit on redirects can finish it, and that has to
    // happen within the polling limit.
    for (const char* path : {"/redirect/file", "/redirect/loop"}) {
        SCOPED_TRACE(path);
        const auto request = client.Get(server.Url(path));
        ASSERT_TRUE(pollUntilDone(client, {request}));
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_EQ(request->getText(), "");
    }
}

TEST_F(CurlWebClientTest, NetworkFailuresFailWithCurlsText) {
    const int closedPort = nettest::SilentListener::ClosedPort();
    ASSERT_GT(closedPort, 0);
    // A label longer than 63 characters fails the lookup without asking any name server.
    const std::string unknownHost = std::string(64, 'a') + ".invalid";
    struct Case {
        const char* what;
        std::string url;
        const char* text;
    };
    // Each text is a fragment of curl's own message, matched as a substring because the full
    // wording also holds details such as ports. The broken route promises 1000 bytes and sends 7,
    // and those 7 must not show up as the text.
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", "Failed to connect"},
        {"name lookup", "http://" + unknownHost + "/", "Could not resolve host"},
        {"closed mid-reply", server.Url("/broken"), "transfer closed"},
        {"TLS to a plain server",
         "https://127.0.0.1:" + std::to_string(server.getPort()) + "/hello", "SSL"},
        {"other protocol", "ftp://127.0.0.1:" + std::to_string(closedPort) + "/", "not supported"},
    };
    for (const auto& [what, url, text] : cases) {
        SCOPED_TRACE(what);
        for (const auto& request : {client.Get(url), client.Post(url, {{"a", "1"}})}) {
            ASSERT_TRUE(pollUntilDone(client, {request}));
            EXPECT_TRUE(request->isNetworkError());
            EXPECT_NE(request->getError().find(text), std::string::npos) << request->getError();
            EXPECT_EQ(request->getText(), "");
        }
    }
    // Failed requests have to leave the in-flight count just as completed ones do.
    EXPECT_EQ(client.getInFlightCount(), 0u);
}

// Line breaks or a NUL in a value, and empty or malformed names, must be turned down before
// anything is sent. No Poll() is called here, so the failure has to be set by the time Get() or
// Post() returns. The last case shows that one bad header rejects the whole request, even after a
// good one.
TEST_F(CurlWebClientTest, UnsafeHeadersFailAtOnce) {
    const WebHeaders cases[] = {
        {{"X-Note", "a\r\nX-Injected: yes"}},
        {{"X-Note", "a\nb"}},
        {{"X-Note", std::string("a\0b", 3)}},
        {{"Bad Name", "v"}},
        {{"Bad:Name", "v"}},
        {{"", "v"}},
        {{"Authorization", "Bearer fine"}, {"X-Namé", "v"}},
    };
    for (const WebHeaders& headers : cases) {
        SCOPED_TRACE(headers.back().first);
        for (const auto& request : {client.Get(server.Url("/hello"), headers),
                                    client.Post(server.Url("/echo"), {{"a", "1"}}, headers)}) {
            EXPECT_TRUE(request->isNetworkError());
            EXPECT_EQ(request->getError(), "invalid request header");
        }
    }
    EXPECT_EQ(client.getInFlightCount(), 0u);
}

TEST_F(CurlWebClientTest, ManyParallelRequestsAllComplete) {
    constexpr int COUNT = 60;
    Requests requests;
    for (int index = 0; index < COUNT; ++index) {
        // Gives 20 GETs and 40 POSTs. Each POST carries its own index, so a reply delivered to the
        // wrong request shows up in the text comparison.
        requests.push_back(index % 3 == 0
                               ? client.Get(server.Url("/hello"))
                               : client.Post(server.Url("/echo"), {{"n", std::to_string(index)}}));
    }
    // Holds before the first Poll(): a request counts as in flight from the moment it is started.
    EXPECT_EQ(client.getInFlightCount(), static_cast<std::size_t>(COUNT));
    ASSERT_TRUE(pollUntilDone(client, requests));
    for (int index = 0; index < COUNT; ++index) {
        const auto& request = requests[index];
        EXPECT_FALSE(request->isNetworkError()) << request->getError();
        EXPECT_EQ(request->getStatusCode(), 200);
        EXPECT_EQ(request->getText(),
                  index % 3 == 0 ? "hello there" : "n=" + std::to_string(index));
    }
    EXPECT_EQ(client.getInFlightCount(), 0u);
}

TEST_F(CurlWebClientTest, ShutdownFailsEveryRequestInFlightAtOnce) {
    nettest::SilentListener silent;
    ASSERT_GT(silent.getPort(), 0);
    const std::string hangingUrl = silent.Url();
    const auto hanging = client.Get(hangingUrl);
    const auto hangingPost = client.Post(hangingUrl, {{"a", "1"}});
    pollWhilePending(client, hanging);
    // Started after the last poll, so it covers a request that has had no chance to progress. Its
    // server would answer, so only the shutdown can make it fail.
    const auto neverPolled = client.Get(server.Url("/hello"));

    const auto started = std::chrono::steady_clock::now();
    client.Shutdown();
    // The hanging transfers would never end by themselves, so a quick return shows that Shutdown()
    // abandons them instead of waiting.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);

    for (const auto& request : {hanging, hangingPost, neverPolled}) {
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_EQ(request->getError(), "shut down");
    }
    EXPECT_EQ(client.getInFlightCount(), 0u);
    // A later poll must not touch requests that were already failed, so the error text has to stay
    // the same.
    client.Poll();
    EXPECT_EQ(hanging->getError(), "shut down");

    // Only what was in flight is abandoned; the client still serves new requests.
    expectReply(client.Get(server.Url("/hello")), 200, "hello there");
}

TEST_F(CurlWebClientTest, DestructorFailsRequestsInFlight) {
    nettest::SilentListener silent;
    ASSERT_GT(silent.getPort(), 0);
    // Declared outside the block so that the shared request outlives its client and its final
    // state can still be read.
    std::shared_ptr<WebRequest> hanging;
    {
        CurlWebClient ownClient;
        hanging = ownClient.Get(silent.Url());
        pollWhilePending(ownClient, hanging);
    }
    EXPECT_TRUE(hanging->isNetworkError());
    EXPECT_EQ(hanging->getError(), "shut down");
}

}  // namespace
}  // namespace engine
