/*
 * Reads the machine's clock, rounds down to whole seconds, then adds the fixed offset.
 */
#include "server/week/SystemClock.h"

namespace dld::server {

SystemClock::SystemClock(std::chrono::seconds offset) : offset(offset) {}

UtcSeconds SystemClock::Now() const {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) + offset;
}

}  // namespace dld::server
