#pragma once

#include "engine/ui/Sprite.h"

namespace uikit {

/// A white disc with a soft edge, made once: images tint it (medals, the wheel's rim and hub) and
/// radial fills cut it into wedges (the wheel's segments).
engine::SpriteRef DiscSprite();

}  // namespace uikit
