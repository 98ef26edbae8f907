/*
 * Steps the engine by a fixed frame until it quits or the time is used up, optionally sleeping
 * between frames.
 */
#include "app/HeadlessLoop.h"

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/sdl/DesktopPlatform.h"

namespace {

// Sleeps until an absolute time, so delays do not add up and a late frame is followed without
// waiting.
void KeepToRealTime(engine::Engine& engine, std::chrono::steady_clock::time_point start) {
    std::this_thread::sleep_until(start +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(engine.time().unscaledTime())));
}

}  // namespace

int RunHeadless(engine::Engine& engine, const HeadlessLoopOptions& options) {
    constexpr double FRAME = engine::sdl::DesktopPlatform::FIXED_FRAME;
    const auto start = std::chrono::steady_clock::now();
    double played = 0.0;
    // Tested before each frame: 0 seconds plays none, 0.02 plays two sixtieths.
    while (!engine.application().quitRequested() &&
           (!options.seconds || played < *options.seconds)) {
        engine.Frame(FRAME);
        played += FRAME;
        if (options.afterFrame) options.afterFrame();
        if (options.realTime) KeepToRealTime(engine, start);
    }
    return 0;
}
