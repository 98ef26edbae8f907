/*
 * Checks that one client cannot use up the server's time, memory or connections at the cost of
 * others. Raw sockets send what a normal HTTP client would not: unfinished heads, endless bodies
 * and headers, and several requests in one write. After most of these a normal request must still
 * succeed. Start sets the short deadlines and can be called again to replace the server with one
 * that has other options.
 */
#include <fmt/format.h>

#include <atomic>
#include <thread>

#include "ServerTestSupport.h"

namespace dld::server::test {
namespace {

using namespace std::chrono_literals;

// 50 MiB. The floods below offer 256 and 128 MiB, so a server that kept what it read would exceed
// this.
constexpr std::size_t MEMORY_ALLOWANCE = 50u << 20;

// A server with short deadlines, so that a test sees them pass; the generous waits below are far
// above them and far below the minutes a starved server took.
class HttpLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeDatabaseOrFail(Backend::Sqlite, database);
        store = database->OpenStore();
        ASSERT_TRUE(store);
        Start({});
    }

    void Start(HttpOptions options) {
        // The three deadlines override those passed in, while other options such as maxConnections
        // are kept.
        options.headTimeout = 1s;
        options.bodyTimeout = 1s;
        options.idleTimeout = 2s;
        // Ends the old server first. Otherwise the new one would be built while the old one still
        // ran on the same store.
        server.reset();
        server = std::make_unique<TestServer>(*store, ApiOptions{}, WeekCalendar{}, options);
    }

    int port() const { return server->http.getPort(); }

    ServerLogCapture log;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<Store> store;
    std::unique_ptr<TestServer> server;
};

TEST_F(HttpLimitsTest, SlowAndIdleConnectionsDoNotHoldUpOtherClients) {
    constexpr int SLOW = 150;
    constexpr int IDLE = 150;
    std::vector<std::unique_ptr<RawConnection>> slow;
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < SLOW; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port()));
        // The blank line that ends a head is left out, so the server has to keep waiting for the
        // rest.
        slow.back()->Send("POST /apis/player_update.php HTTP/1.1\r\nHost: x\r\n");
    }
    for (int i = 0; i < IDLE; ++i) {
        idle.push_back(std::make_unique<RawConnection>(port()));
    }
    std::atomic<bool> dripping = true;
    // Until the join below, only non-fatal checks may be used here, because returning with a
    // joinable thread ends the whole process. The thread also walks the list of slow connections,
    // which must not change meanwhile.
    std::thread drip([&] {
        while (dripping) {
            for (auto& connection : slow) {
                connection->Send("X");
            }
            std::this_thread::sleep_for(100ms);
        }
    });

    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        auto reply = server->client.Get("daily_reward_timer.php");
        EXPECT_EQ(reply.status, 200) << reply.body;
    }
    CreatePlayer(server->client, NewRecord("served", "x"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s)
        << "a normal client is served while the slow ones wait";

    // A drip does not stretch the head's deadline, nor does an idle connection live on.
    EXPECT_TRUE(slow.front()->IsClosedWithin(8s)) << "the dripping head is cut off";
    dripping = false;
    drip.join();
    EXPECT_TRUE(idle.front()->IsClosedWithin(8s)) << "the idle connection is closed";
}

TEST_F(HttpLimitsTest, AChunkedBodyPastTheLimitIsRefusedWithoutBeingKept) {
    // The server runs in this process, so its buffers count in the figure. It is taken first to
    // leave out what was already in use.
    auto before = ResidentBytes();
    RawConnection flood(port());
    ASSERT_TRUE(flood.IsOpen());
    flood.Send(
        "POST /apis/player_update.php HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n");
    // 64 * 1024 is 10000 in hex, so a chunk is "10000", a line break, 65536 letters and a line
    // break: 65545 bytes.
    std::string chunk = fmt::format("{:x}\r\n{}\r\n", 64 * 1024, std::string(64 * 1024, 'a'));
    std::size_t sent = 0;
    // Ends when the server stops taking data, or at 256 MiB. The closing zero chunk is never sent,
    // so the refusal cannot have waited for the body's end.
    while (sent < (256u << 20) && flood.Send(chunk)) {
        sent += chunk.size();
    }
    auto answer = flood.ReadUntilClosed(10s);
    EXPECT_EQ(StatusOf(answer), 413) << answer.substr(0, 200);
    EXPECT_LT(sent, 64u << 20) << "the server stopped reading soon after the limit";
    EXPECT_LT(ResidentBytes(), before + MEMORY_ALLOWANCE);
    EXPECT_EQ(server->client.Get("daily_reward_timer.php").status, 200);
}

TEST_F(HttpLimitsTest, HeaderFloodsAreRefusedWith431) {
    auto before = ResidentBytes();
    {
        RawConnection flood(port());
        flood.Send("GET /apis/daily_reward_timer.php HTTP/1.1\r\nHost: x\r\n");
        // 1011 bytes a line, and the head is never finished, so the size alone must bring the
        // refusal.
        std::string field = "X-Flood: " + std::string(1000, 'a') + "\r\n";
        std::size_t sent = 0;
        while (sent < (128u << 20) && flood.Send(field)) {
            sent += field.size();
        }
        auto answer = flood.ReadUntilClosed(10s);
        EXPECT_EQ(StatusOf(answer), 431) << answer.substr(0, 200);
        EXPECT_LT(ResidentBytes(), before + MEMORY_ALLOWANCE);
    }
    {
        RawConnection many(port());
        // This head is complete and its 100 added fields take under 1 KB, so here the number of
        // fields is refused and not their size.
        std::string request = "GET /apis/daily_reward_timer.php HTTP/1.1\r\nHost: x\r\n";
        for (int i = 0; i < 100; ++i) {
            request += fmt::format("X-{}: 1\r\n", i);
        }
        many.Send(request + "\r\n");
        auto answer = many.ReadUntilClosed(10s);
        EXPECT_EQ(StatusOf(answer), 431) << "too many small fields";
    }
    EXPECT_EQ(server->client.Get("daily_reward_timer.php").status, 200);
}

TEST_F(HttpLimitsTest, ExpectContinueIsAnsweredByTheBodyLimit) {
    auto record = NewRecord("continued", "x");
    auto secret = CreatePlayer(server->client, record);
    auto head = [&](std::size_t length) {
        return fmt::format(
            "POST /apis/player_update.php HTTP/1.1\r\nHost: x\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nAuthorization: Bearer {}\r\n"
            "Expect: 100-continue\r\nContent-Length: {}\r\n\r\n",
            secret, length);
    };
    RawConnection tooLong(port());
    // Only the head goes out, so the 413 must rest on the announced 10 MiB.
    tooLong.Send(head(10u << 20));
    auto refusal = tooLong.ReadUntilClosed(10s);
    EXPECT_EQ(StatusOf(refusal), 413) << "refused before any of the body is sent";

    RawConnection fits(port());
    auto body = RecordBody(record);
    fits.Send(head(body.size()));
    // The connection stays open after this answer, so reading until it closes would not do. The
    // body is sent only after the 100.
    auto goAhead = fits.ReadSome(5s);
    EXPECT_EQ(StatusOf(goAhead), 100) << goAhead;
    fits.Send(body);
    auto reply = fits.ReadSome(5s);
    EXPECT_EQ(StatusOf(reply), 200) << reply;
    EXPECT_NE(reply.find("Success|"), std::string::npos) << reply;
}

TEST_F(HttpLimitsTest, PipelinedRequestsAreAnsweredInOrder) {
    RawConnection pipelined(port());
    // All three requests go out in one write. The last asks for the connection to close, which
    // ends the read below.
    pipelined.Send(
        "GET /apis/daily_reward_timer.php HTTP/1.1\r\nHost: x\r\n\r\n"
        "GET /apis/fetch_countdown_date.php HTTP/1.1\r\nHost: x\r\n\r\n"
        "GET /apis/unknown.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    auto replies = pipelined.ReadUntilClosed(10s);
    auto first = replies.find("2024-05-15/13:14:15");
    auto second = replies.find("05-13-2024/00:00:00");
    auto third = replies.find("HTTP/1.1 404");
    // npos is the largest position, so an absent reply could pass the order checks below. Each
    // must be found first.
    ASSERT_NE(first, std::string::npos) << replies;
    ASSERT_NE(second, std::string::npos) << replies;
    ASSERT_NE(third, std::string::npos) << replies;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST_F(HttpLimitsTest, ConnectionsPastTheCapGetAClearRefusal) {
    Start({.maxConnections = 4});
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawConnection>(port()));
    }
    // Gives the server time to count the four connections, yet stays well under the 2 s after
    // which idle ones are closed.
    std::this_thread::sleep_for(200ms);
    // The fifth client sends nothing and is still answered, so the refusal comes on connecting.
    RawConnection oneMore(port());
    auto refusal = oneMore.ReadUntilClosed(10s);
    EXPECT_EQ(StatusOf(refusal), 503) << refusal;
    EXPECT_NE(refusal.find("Error: "), std::string::npos);

    // Closing the held connections must free their places once the server has noticed.
    held.clear();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(server->client.Get("daily_reward_timer.php").status, 200);
}

}  // namespace
}  // namespace dld::server::test
