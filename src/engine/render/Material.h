#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

/// How a material is drawn.
enum class Shading {
    /// Lit by the scene's light, bent with the world, fogged.
    World,
    /// Its own colour whatever the light (glows, lightning), bent with the world.
    Unlit,
    /// Flat screen-space colour for widgets; no light, no bend, no fog.
    Ui,
};

/// What a mesh is drawn with: a way of shading and a colour that tints the vertex colours.
struct Material {
    /// A name for the log and the gallery.
    std::string name;
    Shading shading = Shading::World;
    /// Multiplies every vertex colour; an alpha below 1 draws the mesh see-through.
    glm::vec4 colour{1.0f};
    /// Fades into the region's fog with distance (world and unlit materials).
    bool fog = true;

    /// True when the material lets what is behind show through.
    bool transparent() const { return colour.a < 1.0f; }
};

/// A material as scene data refers to it; null draws with a plain lit white.
using MaterialRef = std::shared_ptr<const Material>;

}  // namespace engine
