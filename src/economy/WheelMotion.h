#pragma once

/// How a prize wheel turns: from rest it speeds up by 0.1 degree per step to 20 degrees per step,
/// then slows down by `reducer` per step until it stops. Speeds are per step (a frame, or a
/// physics step for the wheel that turns in those).
struct WheelMotion {
    /// Slow-down per step for this spin, drawn when the spin starts.
    float reducer = 0.0f;
    /// Current speed, degrees per step; 0 at rest.
    float multiplier = 0.0f;
    /// The speed-up is over (true before any spin, so an idle wheel stays at rest).
    bool round1 = true;
    /// The wheel is at rest.
    bool isStopped = false;

    /// The lowest and highest slow-down a spin may draw.
    static constexpr float MIN_REDUCER = 0.01f, MAX_REDUCER = 0.5f;

    /// Starts a spin that slows down by `slowDown` per step.
    void BeginSpin(float slowDown);
    /// One step: the degrees to turn the wheel by now (0 when it is at rest, which also sets
    /// `isStopped`), after which the speed changes for the next step.
    float Advance();
};
