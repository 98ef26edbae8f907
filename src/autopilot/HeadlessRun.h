#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "autopilot/Autopilot.h"

namespace engine {
class Engine;
}
class PlayerData;

/// How a headless autoplay run is set up.
struct HeadlessRunOptions {
    /// Seconds of game time to play.
    double seconds = 60.0;
    /// Seed of the run's random numbers.
    std::uint32_t seed = 1;
    /// Frames per second of game time.
    int framesPerSecond = 60;
    /// How the autopilot gives its input.
    AutopilotOptions autopilot;
    /// Cowries put in the profile so the autopilot can revive after a death and play on (a death
    /// is counted either way).
    int cowriesForRevives = 1000;
    /// Changes to the profile before the run starts (items, upgrades, the runner...).
    std::function<void(PlayerData&)> profile;
    /// Called after every frame with the game time so far (for soak measurements).
    std::function<void(engine::Engine&, double)> afterFrame;
};

/// What a headless autoplay run came to.
struct RunSummary {
    int score = 0;
    /// Units run along the track.
    float distance = 0.0f;
    int asa = 0;
    /// Counted hits ("rock", "arrow", "lightning", "monkey") and deaths.
    int hits = 0;
    int deaths = 0;
    /// Objects alive at the end, and the most alive at any frame's end.
    std::size_t objectsAlive = 0;
    std::size_t mostObjectsAlive = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    /// Wall-clock cost of a frame, mean and worst, in microseconds.
    double meanFrameMicros = 0.0;
    double worstFrameMicros = 0.0;
    /// Game seconds at the end of the worst frame.
    double worstFrameAt = 0.0;
    int lanesChanged = 0;
    int jumps = 0;
    int rolls = 0;
};

/// Plays one run of the gameplay scene on `engine` (whose scenes are registered) with the
/// autopilot as its only input, frame by frame at a fixed frame time and as fast as the machine
/// goes, and sums it up.
RunSummary PlayHeadless(engine::Engine& engine, const HeadlessRunOptions& options);

/// The summary as the command line prints it, one "name: value" per line.
std::string FormatSummary(const RunSummary& summary);
