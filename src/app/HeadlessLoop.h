#pragma once

#include <functional>
#include <optional>

namespace engine {
class Engine;
}

/// How a headless game is played.
struct HeadlessLoopOptions {
    /// Seconds of game time to play; none: until the game quits.
    std::optional<double> seconds;
    /// Hold each frame back until the real clock has caught up with the game's, so replies of a
    /// real web API server arrive within the seconds played; otherwise as fast as the machine goes.
    bool realTime = false;
    /// Called after every frame.
    std::function<void()> afterFrame;
};

/// The frame loop of a game without window or sound device: fixed sixtieths of a second until the
/// time is up or the game quits. Returns the process exit code.
int RunHeadless(engine::Engine& engine, const HeadlessLoopOptions& options);
