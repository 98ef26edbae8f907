#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class Widget;

/// Something drawn in its object's widget rect (an image or a text).
class Graphic : public Component {
  public:
    /// The colour, RGBA from 0 to 1 (an image multiplies its picture by it).
    glm::vec4 color{1.0f};
    /// A raycast target takes the touches on its rect, so nothing under it gets them.
    bool raycastTarget = true;

    /// The rect it is drawn in, or null when its object has no widget.
    Widget* widget() const;
};

}  // namespace engine
