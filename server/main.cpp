/*
 * Turns the command line into settings, then runs the server until a stop signal arrives.
 * RunServer blocks the signals, opens the store, builds the routes on it and the server on the
 * routes, then waits on the main thread while the server works on its own threads. Each stage
 * borrows from the one before, so the order of the locals matters: they are destroyed in reverse,
 * the server first and the store last. Failures to start and escaped exceptions end in exit code
 * 1.
 */
#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "server/http/ApiRoutes.h"
#include "server/http/ApiServer.h"
#include "server/log/ServerLog.h"
#include "server/settings/ServerSettings.h"
#include "server/store/StoreFactory.h"
#include "server/week/SystemClock.h"
#include "server/week/WeekCalendar.h"

namespace {

using namespace dld::server;

int RunServer(const ServerSettings& settings) {
    // The stop signals are taken by sigwait below, so no worker thread is ever interrupted by them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit the signal mask, so this must run before the store or server can start
    // any. A stop signal that arrives during start-up stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-reply (TLS writes go through plain write()) must not end the
    // server.
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto store = OpenStore(
        settings.db, settings.dataDir,
        {settings.dbPool, std::chrono::milliseconds{settings.dbTimeoutMs}, settings.initDb}, error);
    if (!store) {
        ServerLog::Write(fmt::format("dusk-server: {}", error));
        return 1;
    }
    auto calendar = *WeekCalendar::Parse(settings.weekStart);
    SystemClock clock{std::chrono::seconds{settings.clockOffset}};
    ApiRoutes routes(
        *store, clock, calendar,
        {settings.leaderboardSize, std::chrono::milliseconds{settings.leaderboardCacheMs},
         settings.createLimit, settings.requireOwnerSecret});
    ApiServer server(routes, {.listen = settings.listen,
                              .port = settings.port,
                              .tlsCert = settings.tlsCert,
                              .tlsKey = settings.tlsKey,
                              .bodyLimit = settings.bodyLimit,
                              .headerLimit = settings.headerLimit,
                              .headerFieldLimit = settings.headerFields,
                              .ioThreads = settings.threads,
                              .dbThreads = settings.dbThreads,
                              .maxConnections = settings.maxConnections,
                              .headTimeout = std::chrono::milliseconds{settings.headTimeoutMs},
                              .bodyTimeout = std::chrono::milliseconds{settings.bodyTimeoutMs},
                              .idleTimeout = std::chrono::milliseconds{settings.idleTimeoutMs},
                              .trustedProxies = settings.trustedProxies,
                              .webRoot = settings.webRoot});
    if (!server.Start(error)) {
        ServerLog::Write(fmt::format("dusk-server: {}", error));
        return 1;
    }
    ServerLog::Write(fmt::format("dusk-server: database {}; weeks start {} UTC",
                                 DescribeDatabase(settings.db, settings.dataDir),
                                 calendar.Describe()));
    // An IPv6 address contains colons and needs brackets in a URL, or its end would read as the
    // port: "::1" becomes "[::1]".
    auto host = settings.listen.find(':') == std::string::npos ? settings.listen
                                                               : "[" + settings.listen + "]";
    std::printf("dusk-server listening on %s://%s:%d\n", server.IsSecure() ? "https" : "http",
                host.c_str(), server.getPort());
    // Output to a pipe or file is buffered, and the thread blocks next; without the flush the line
    // could stay unseen until exit.
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    ServerLog::Write(fmt::format("dusk-server: stopping on signal {}", signal));
    // Stops the server explicitly while the routes and the store are still alive.
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ServerSettings settings;
    auto outcome = ParseServerSettings(argc, argv, settings);
    if (!outcome.run) {
        // A message with exit code 0 is requested output and goes to stdout; one with another code
        // goes to stderr.
        std::fputs(outcome.message.c_str(), outcome.exitCode == 0 ? stdout : stderr);
        return outcome.exitCode;
    }
    // An exception from any stage unwinds RunServer's locals before it is logged here.
    try {
        return RunServer(settings);
    } catch (const std::exception& failure) {
        ServerLog::Write(fmt::format("dusk-server: fatal: {}", failure.what()));
        return 1;
    }
}
