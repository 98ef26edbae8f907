#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    /// True when the two boxes overlap (touching counts).
    bool Intersects(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
               max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
    }
    /// The smallest box holding both.
    Bounds Union(const Bounds& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
};

}  // namespace engine
