#pragma once

#include "engine/render/Material.h"

namespace art {

/// The few materials every model shares; the colours live in the vertices.
class ArtMaterials {
  public:
    /// Lit, bent, fogged: almost everything.
    static const engine::MaterialRef& Lit();
    /// Its own colour whatever the light: lantern flames, eyes that glow, lightning.
    static const engine::MaterialRef& Glow();
    /// Glow that ignores the fog (the lightning stays bright far ahead).
    static const engine::MaterialRef& Flash();
    /// See-through water and haze.
    static const engine::MaterialRef& Water();
    /// A soft see-through glow around magic things.
    static const engine::MaterialRef& Aura();
};

}  // namespace art
