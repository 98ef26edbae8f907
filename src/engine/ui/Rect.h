#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle from `min` (bottom-left) to `max` (top-right).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    /// The width and height.
    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    /// The middle point.
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// True when `point` lies inside or on the edge.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

}  // namespace engine
