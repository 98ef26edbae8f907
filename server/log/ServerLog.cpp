/*
 * Sends log lines to an installed sink or to standard error, one at a time under a single mutex.
 */
#include "server/log/ServerLog.h"

#include <cstdio>
#include <mutex>

namespace dld::server {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

ServerLog::Sink& CurrentSink() {
    static ServerLog::Sink sink;
    return sink;
}

}  // namespace

void ServerLog::Write(std::string_view line) {
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        // The sink runs with the mutex held, so it must not call Write or SetSink itself.
        CurrentSink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

void ServerLog::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace dld::server
