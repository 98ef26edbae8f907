#pragma once

#include "engine/Component.h"

/// An empty runner motor kept for the scenes: it does nothing.
class Runner4PlayerMotor : public engine::Component {};
