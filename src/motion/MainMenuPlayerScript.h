#pragma once

#include "engine/Component.h"

/// A component of the main menu's runner whose operations do nothing.
class MainMenuPlayerScript : public engine::Component {};
