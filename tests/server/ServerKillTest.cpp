/*
 * Checks that a dusk-server process keeps what it acknowledged when a signal stops it, on both
 * SQLite and PostgreSQL. Eight client threads post rising counters over HTTP and note the last
 * value the server confirmed. The main thread signals the server, joins the clients, collects the
 * exit status, then starts a second server with the same arguments and compares what it returns
 * with those notes. A further test stops a server with no load running and looks only at its exit
 * status.
 */
#include <httplib.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <map>
#include <thread>

#include "ServerProcess.h"
#include "ServerTestSupport.h"

namespace dld::server::test {
namespace {

using namespace std::chrono;

class ServerKillTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override { MakeDatabaseOrFail(GetParam(), database); }

    std::vector<std::string> ServerArgs() const {
        return {"--db",           database->getDbSetting(),
                "--data-dir",     database->getFolder(),
                "--create-limit", "0"};
    }

    void EveryAnsweredPostSurvives(int stopSignal);

    // Owned by the fixture, so it outlives the ServerProcess objects, which are locals of the test
    // bodies. That lets a second server open the same database and folder after the first has
    // ended.
    std::unique_ptr<TestDatabase> database;
};

// Record and score posts under load; the server is stopped by `stopSignal` mid-load and restarted
// on the same database. Every post that was answered "Success" must be stored; the only other
// possible value is the one post per client that was in flight at the stop.
void ServerKillTest::EveryAnsweredPostSurvives(int stopSignal) {
    constexpr int CLIENTS = 8;
    ServerProcess first;
    std::string error;
    // Both servers get this path, and Start opens it for appending, so the log read at the end
    // holds the lines of the first run as well as the second.
    auto logFile = database->getFolder() + "/server.log";
    ASSERT_TRUE(first.Start(ServerArgs(), error, logFile)) << error;
    TestClient setup(first.getPort());
    std::vector<std::string> secrets;
    for (int i = 0; i < CLIENTS; ++i) {
        secrets.push_back(CreatePlayer(setup, NewRecord("load-" + std::to_string(i), "load")));
    }

    // Plain ints are enough here: each thread writes only its own element, and the main thread
    // reads them after the joins. The counter below is atomic because the main thread polls it
    // while the clients still run.
    std::vector<int> lastAnswered(CLIENTS, 0);
    std::vector<int> bestAnswered(CLIENTS, 0);
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < CLIENTS; ++i) {
        // The index is captured by value because the loop changes it while earlier threads run.
        // Everything else is captured by reference and must stay alive until the joins below.
        clients.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", first.getPort());
            client.set_keep_alive(true);
            client.set_read_timeout(5);
            auto record = NewRecord("load-" + std::to_string(i), "load");
            httplib::Headers headers{{"Authorization", "Bearer " + secrets[i]}};
            // Bounds the loop even if the server never goes away, so the joins can't hang on a
            // client that keeps getting replies.
            auto stop = steady_clock::now() + seconds(10);
            for (int k = 1; k < 1'000'000 && steady_clock::now() < stop; ++k) {
                record.numbers[RecordSlot(RecordNumber::NoOfAsa)] =
                    k;  // no_of_asa counts the posts
                auto reply = client.Post("/apis/player_update.php", headers, RecordBody(record),
                                         "application/x-www-form-urlencoded");
                if (!reply) {
                    return;  // the server is gone
                }
                if (reply->status == 200 && reply->body.starts_with("Success")) {
                    lastAnswered[i] = k;
                    ++answered;
                }
                if (k % 4 != 0) {
                    continue;
                }
                // Every fourth round also posts the round as a score, as the end of a run does.
                auto score =
                    client.Post("/apis/highscore_update_fetch_two.php", headers,
                                ScoreBody(record.playerId, record.playerId, "0", std::to_string(k)),
                                "application/x-www-form-urlencoded");
                if (!score) {
                    return;
                }
                if (score->status == 200 && score->body == "Success") {
                    bestAnswered[i] = k;
                }
            }
        });
    }
    auto deadline = steady_clock::now() + seconds(5);
    // Stops waiting at 400 confirmed posts or after 5 s, so a slow machine still gets its signal,
    // only with fewer posts behind it.
    while (answered.load() < 400 && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(5));
    }
    first.Signal(stopSignal);
    // The joins come before any further ASSERT, since a failed one returns from this function and
    // destroying a joinable std::thread would terminate the whole test program.
    for (auto& client : clients) {
        client.join();
    }
    // A timeout in Wait yields -1, which satisfies neither WIFSIGNALED nor WIFEXITED on Linux, so
    // a server that hangs fails both branches.
    int status = first.Wait();
    if (stopSignal == SIGKILL) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a stop with writes in flight ends cleanly: " << status;
    }
    // With no confirmed posts, the lower bounds below would compare against 0 and prove nothing.
    ASSERT_GT(answered.load(), 0) << "the load never got going";

    ServerProcess second;
    ASSERT_TRUE(second.Start(ServerArgs(), error, logFile)) << error;
    TestClient check(second.getPort());
    // Each client's scores carry its id as the name, so the list tells whose best is whose.
    std::map<std::string, int> bests;
    auto list = Split(check.Post("leaderboard_two.php", ListBody("")).body, ';');
    // Starts at 1 because the first ';' field is not a name and score pair. An entry such as
    // "load-3:16" splits into the name and 16.
    for (std::size_t e = 1; e < list.size(); ++e) {
        auto parts = Split(list[e], ':');
        ASSERT_EQ(parts.size(), 2u) << list[e];
        bests[parts[0]] = std::stoi(parts[1]);
    }
    for (int i = 0; i < CLIENTS; ++i) {
        auto name = "load-" + std::to_string(i);
        // A client missing from the list reads as 0 through operator[], which passes only if none
        // of its scores was confirmed.
        EXPECT_GE(bests[name], bestAnswered[i]) << name << " lost an answered score";
        // Scores go out on every fourth round. If 12 was the last one confirmed, 16 may have been
        // stored without its reply arriving, so 12 and 16 both pass.
        EXPECT_LE(bests[name], bestAnswered[i] + 4) << name;
    }
    for (int i = 0; i < CLIENTS; ++i) {
        auto stored = ReadBack(check, NewRecord("load-" + std::to_string(i), "load"), secrets[i]);
        ASSERT_TRUE(stored);
        EXPECT_GE(stored->numbers[RecordSlot(RecordNumber::NoOfAsa)], lastAnswered[i])
            << "client " << i << " lost an answered post";
        // With 57 as the last confirmed post, 58 may have been written before its reply was lost,
        // so 57 and 58 both pass.
        EXPECT_LE(stored->numbers[RecordSlot(RecordNumber::NoOfAsa)], lastAnswered[i] + 1)
            << "client " << i;
    }
    ExpectNoSecretIn(second.ReadLog(), "dusk-server");
}

// SIGKILL can't be caught, so the server gets no chance to flush anything on its way out.
TEST_P(ServerKillTest, EveryAnsweredPostSurvivesAKill) {
    EveryAnsweredPostSurvives(SIGKILL);
}

// A stop waits for the writes in flight, whose replies come from the database's writer.
TEST_P(ServerKillTest, EveryAnsweredPostSurvivesAStopUnderLoad) {
    EveryAnsweredPostSurvives(SIGTERM);
}

TEST_P(ServerKillTest, StopsCleanlyOnSigtermAndSigint) {
    for (int stopSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sigabbrev_np(stopSignal));
        ServerProcess server;
        std::string error;
        ASSERT_TRUE(server.Start(ServerArgs(), error)) << error;
        // A served request first shows that the server is up and answering, so the signal doesn't
        // land during startup.
        EXPECT_EQ(TestClient(server.getPort()).Get("daily_reward_timer.php").status, 200);
        server.Signal(stopSignal);
        int status = server.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerKillTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace dld::server::test
