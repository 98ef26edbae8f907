#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"

/// The stagger a track obstacle or a lightning bolt gives the runner: sets `isStaggering`, raises
/// the runner model's "stagger" flag for 0.6 s, then clears both. The hazard starts it on itself,
/// so it ends early if the hazard goes first.
engine::Task PlayerStagger(engine::Ref<engine::GameObject> playerObject, bool& isStaggering);

/// Seconds a stagger lasts.
inline constexpr double STAGGER_SECONDS = 0.6;
