#pragma once

#include "engine/Component.h"

/// An empty runner motor kept for the scenes: it does nothing.
class Runner5PlayerMotor : public engine::Component {};
