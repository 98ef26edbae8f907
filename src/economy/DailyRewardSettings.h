#pragma once

/// The stored settings of the daily reward's timer.
namespace DailyRewardSettings {
/// The server's time of day of the last claim; "" before any claim on this device, "Standby"
/// while a claim waits for the server's time.
inline constexpr const char* TIMER = "_timer";
/// The server's date of the last claim, as one number (YYYYMMDD).
inline constexpr const char* DATE = "_date";
/// "_timer" between a claim and the check that records its time.
inline constexpr const char* STANDBY = "Standby";
}  // namespace DailyRewardSettings
