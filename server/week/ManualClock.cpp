/*
 * Keeps the time as an atomic count of seconds since 1970, so one thread can move it while others
 * read it.
 */
#include "server/week/ManualClock.h"

namespace dld::server {

ManualClock::ManualClock(UtcSeconds start) : seconds(start.time_since_epoch().count()) {}

UtcSeconds ManualClock::Now() const {
    return UtcSeconds{std::chrono::seconds{seconds.load()}};
}

void ManualClock::Set(UtcSeconds time) {
    seconds.store(time.time_since_epoch().count());
}

void ManualClock::Advance(std::chrono::seconds step) {
    seconds.fetch_add(step.count());
}

}  // namespace dld::server
