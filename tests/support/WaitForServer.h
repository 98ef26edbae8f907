#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/SceneHarness.h"

namespace testsupport {

/// Runs frames, with a short real pause after each, until `done` holds: replies of the real
/// server arrive in real time. False when `seconds` of real time passed first.
inline bool WaitFor(engine::SceneHarness& harness, const std::function<bool()>& done,
                    double seconds = 10.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
