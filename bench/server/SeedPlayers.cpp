// Seeds a benchmark database through the server's own store: PLAYERS players "bench-000001" …, each
// with a score in the current week, and writes a Lua table of the first players' ids and secrets
// for wrk. With --sync-probe it measures instead how long the disk of the data folder takes to sync
// a 4 KiB write, the floor under every durable commit's latency.
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "server/auth/PlayerSecret.h"
#include "server/store/StoreFactory.h"
#include "server/week/SystemClock.h"
#include "server/week/WeekCalendar.h"

using namespace dld::server;

namespace {

// Appends 300 blocks to a scratch file in the data folder and syncs after each one, so the times
// belong to the disk that holds that folder.
int ProbeSync(const std::string& folder) {
    auto path = folder + "/sync-probe.bin";
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0) {
        std::perror("sync probe");
        return 1;
    }
    std::vector<char> block(4096, 'x');
    std::vector<double> milliseconds;
    for (int i = 0; i < 300; ++i) {
        // A short write counts as a failure too, since the figures are reported for full 4 KiB
        // blocks.
        if (write(file, block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
            std::perror("sync probe");
            return 1;
        }
        // The clock starts after the write, so copying the block into the page cache isn't part of
        // the time.
        auto start = std::chrono::steady_clock::now();
        fdatasync(file);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    close(file);
    unlink(path.c_str());
    // Sorting lets percentiles be read by index: of 300 times, p50 is at 150, p99 at 297 and the
    // maximum at 299.
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("disk sync of 4 KiB (fdatasync): p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                milliseconds[milliseconds.size() / 2], milliseconds[milliseconds.size() * 99 / 100],
                milliseconds.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db;
    std::string dataDir = ".";
    std::string luaOut = "players.lua";
    std::string weekStart = "Mon 00:00";
    int players = 100000;
    int exported = 64;
    int threads = 64;
    bool syncProbe = false;
    CLI::App app{"Seeds a dusk-server database for the load benchmark."};
    app.add_option("--db", db, "Database, as dusk-server's --db");
    app.add_option("--data-dir", dataDir, "Data folder, as dusk-server's --data-dir");
    app.add_option("--players", players, "Players to create, each with a score this week");
    app.add_option("--exported", exported, "Players whose id and secret go to the Lua file");
    app.add_option("--lua", luaOut, "Lua file of ids and secrets for wrk");
    app.add_option("--week-start", weekStart, "As dusk-server's --week-start");
    app.add_flag("--sync-probe", syncProbe, "Only measure the disk sync time of the data folder");
    CLI11_PARSE(app, argc, argv);
    if (syncProbe) {
        return ProbeSync(dataDir);
    }

    std::string error;
    // The store's pool is as large as the number of workers, which all call this one store at the
    // same time.
    auto store = OpenStore(db, dataDir, {.poolSize = threads}, error);
    auto calendar = WeekCalendar::Parse(weekStart);
    if (!store || !calendar) {
        // The store's error takes precedence; the calendar is blamed only when the store did open.
        std::fprintf(stderr, "seed: %s\n", store ? "bad --week-start" : error.c_str());
        return 1;
    }
    SystemClock clock;
    // Time and week are taken once for all players, so seeding that runs past the start of a new
    // week still puts every score in the same one.
    auto now = clock.Now();
    auto week = calendar->StartOfWeek(now);

    // Sized by the smaller number, so the table lists no player that isn't created: 10 players
    // with 64 exported give 10 entries.
    std::vector<std::string> secrets(static_cast<std::size_t>(std::min(exported, players)));
    std::atomic<int> next{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The worker's number is copied because the loop goes on changing it; the rest is shared
        // by reference and lives until the joins below.
        workers.emplace_back([&, t] {
            // Each worker has its own fixed seed, 17 for the first and 7936 for the second, so
            // their sequences differ. Which player gets which score still depends on how the
            // threads interleave.
            std::mt19937 random(static_cast<unsigned>(t) * 7919u + 17u);
            std::uniform_int_distribution<int> scores(0, 5'000'000);
            // The atomic increment hands each index to one worker only. Each worker stops at its
            // first index past the end, so 10 players and 64 workers leave next at 74.
            for (int i; (i = next++) < players;) {
                PlayerRecord record;
                record.playerId = fmt::format("bench-{:06}", i + 1);
                record.username = fmt::format("Runner {}", i + 1);
                record.playerLoginType = "google_play_games";
                record.numbers[RecordSlot(RecordNumber::PlayerRank)] = 1000;
                record.numbers[RecordSlot(RecordNumber::SelectedRunner)] = 1;
                auto secret = *PlayerSecret::Generate();
                // No lock is needed: each index belongs to one worker and the vector is never
                // resized while they run.
                if (static_cast<std::size_t>(i) < secrets.size()) {
                    secrets[static_cast<std::size_t>(i)] = secret;
                }
                bool raised = false;
                // A failed insert skips the score, so a player counts as one failure at most. The
                // store is given only the hash; the plain secret is kept just for the exported
                // players.
                if (store->InsertPlayer(record, PlayerSecret::Hash(secret)) != StoreStatus::Ok ||
                    store->SubmitScore(
                        {week, record.playerId, record.username, scores(random), now}, raised) !=
                        StoreStatus::Ok) {
                    ++failures;
                }
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    // After any failure the Lua file isn't written, so the load test gets no table from a partly
    // seeded database.
    if (failures > 0) {
        std::fprintf(stderr, "seed: %d players failed\n", failures.load());
        return 1;
    }
    std::ofstream lua(luaOut);
    lua << "return {\n";
    for (std::size_t i = 0; i < secrets.size(); ++i) {
        // Doubled braces are fmt's way to print single ones. The id must be built exactly as in
        // the workers, with i + 1, or the secrets would be paired with other players.
        lua << fmt::format("  {{id = \"bench-{:06}\", secret = \"{}\"}},\n", i + 1, secrets[i]);
    }
    lua << "}\n";
    return 0;
}
