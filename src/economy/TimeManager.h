#pragma once

#include <string>

#include "engine/Engine.h"

/// Fetches the server's date and time of day from the web API and keeps them as text; the daily
/// reward decides by this clock, never the device's. One instance lives across every scene.
class TimeManager : public engine::Component {
  public:
    /// The one live instance.
    static engine::Ref<TimeManager> sharedInstance;
    /// The endpoint under the web API base URL.
    static constexpr const char* _url = "daily_reward_timer.php";

    /// The last readable server time reply, whole, and its time-of-day and date parts.
    std::string _timeData;
    std::string _currentTime;
    std::string _currentDate;
    /// The last fetch gave a readable server time ("YYYY-MM-DD/hh:mm:ss"): a failed or unreadable
    /// one leaves the parts above as they were and clears this.
    bool timeIsKnown = false;

    /// Becomes the one instance, or destroys itself when there is one.
    void Awake() override;
    /// Fetches the time once.
    void Start() override;

    /// Fetches the server time, as a task.
    engine::Task getTime();
    /// The server date as one number: the date's three parts joined (YYYYMMDD).
    int getCurrentDateNow() const;
    /// The server time of day (hh:mm:ss).
    const std::string& getCurrentTimeNow() const { return _currentTime; }
};
