/*
 * Steps a wheel's speed up, then down, with `round1` latching the change-over.
 */
#include "economy/WheelMotion.h"

void WheelMotion::BeginSpin(float slowDown) {
    multiplier = 1.0f;
    reducer = slowDown;
    round1 = false;
    isStopped = false;
}

float WheelMotion::Advance() {
    float turn = 0.0f;
    if (multiplier > 0.0f) {
        turn = multiplier;
    } else {
        isStopped = true;
    }
    if (multiplier < 20.0f && !round1) {
        multiplier += 0.1f;
    } else {
        round1 = true;
        // May end just below zero, which the next step reads as rest.
        if (multiplier > 0.0f) multiplier -= reducer;
    }
    return turn;
}
