#pragma once

#include "engine/Component.h"

/// A component scenes may carry that does nothing; all sound goes through `SoundController`.
class AudioManager : public engine::Component {};
