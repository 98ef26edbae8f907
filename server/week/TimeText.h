#pragma once

#include <string>

#include "server/week/Clock.h"

namespace dld::server {

/// Returns the countdown date reply for `time`: "MM-DD-YYYY/hh:mm:ss" in UTC.
std::string FormatCountdownDate(UtcSeconds time);

/// Returns the server time reply for `time`: "YYYY-MM-DD/hh:mm:ss" in UTC.
std::string FormatServerTime(UtcSeconds time);

}  // namespace dld::server
