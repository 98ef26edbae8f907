/*
 * A press draws a random reducer for BeginSpin; each physics step then applies the turn Advance
 * returns.
 */
#include "economy/DailySpinner.h"

void DailySpinner::Start() {
    if (SpinButton) SpinButton->AddListener([this] { SpinWheel(); });
}

void DailySpinner::FixedUpdate() {
    float turn = Advance();
    if (turn > 0.0f) transform().Rotate({0.0f, 0.0f, turn});
}

void DailySpinner::SpinWheel() {
    BeginSpin(engine().random().Range(MIN_REDUCER, MAX_REDUCER));
}
