#pragma once

#include "engine/Component.h"

/// A component of the gameplay scene whose operations do nothing.
class AdManagerGameplay : public engine::Component {};
