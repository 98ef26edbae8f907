#pragma once

#include <cstdint>

namespace engine {

/// The game clock: a time rate, scaled frame and physics time, and unscaled real time.
/// Tests drive it frame by frame with fixed frame times.
class Time {
  public:
    /// The fixed physics step (50 Hz of scaled time).
    static constexpr double FIXED_STEP = 0.02;
    /// Longest scaled frame time a single frame may account for (a stall is not replayed).
    static constexpr double MAXIMUM_DELTA = 1.0 / 3.0;

    /// Seconds of scaled time of this frame (the fixed step inside physics steps).
    float deltaTime() const { return static_cast<float>(inFixedStep ? FIXED_STEP : frameDelta); }
    /// Seconds of real time of this frame.
    float unscaledDeltaTime() const { return static_cast<float>(realDelta); }
    /// The fixed physics step.
    float fixedDeltaTime() const { return static_cast<float>(FIXED_STEP); }
    /// Scaled seconds since start.
    double time() const { return scaledTotal; }
    /// Real seconds since start.
    double unscaledTime() const { return realTotal; }
    /// The time rate: 1 runs, 0 stops game time (frames still run).
    float timeScale() const { return rate; }
    void setTimeScale(float value) { rate = value < 0.0f ? 0.0f : value; }
    /// Frames run so far (the current frame's number while it runs).
    std::uint64_t frameCount() const { return frames; }

    /// Starts a frame that lasted `realSeconds`.
    void BeginFrame(double realSeconds);
    /// Marks the physics steps of the frame (so deltaTime reads the fixed step).
    void SetInFixedStep(bool inside) { inFixedStep = inside; }

  private:
    float rate = 1.0f;
    double frameDelta = 0.0;
    double realDelta = 0.0;
    double scaledTotal = 0.0;
    double realTotal = 0.0;
    std::uint64_t frames = 0;
    bool inFixedStep = false;
};

}  // namespace engine
