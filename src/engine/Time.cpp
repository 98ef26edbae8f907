/*
 * Advances the real and scaled clocks by one frame: at rate 1, a one-second stall adds 1.0 real
 * but 1/3 scaled.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realSeconds) {
    realDelta = std::max(0.0, realSeconds);
    frameDelta = std::min(realDelta, MAXIMUM_DELTA) * rate;
    realTotal += realDelta;
    scaledTotal += frameDelta;
    ++frames;
}

}  // namespace engine
