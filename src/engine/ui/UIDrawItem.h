#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Image;
class Text;

/// One image or text to draw this frame, placed on the screen (pixels, origin bottom-left).
struct UIDrawItem {
    /// What to draw: exactly one of the two is set.
    const Image* image = nullptr;
    const Text* text = nullptr;
    /// The rect's corners: bottom-left, bottom-right, top-right, top-left (a turned rect is not
    /// axis-aligned).
    std::array<glm::vec2, 4> corners{};
    /// The smallest axis-aligned rect around the corners.
    Rect screenRect;
    /// The colour to draw with: the graphic's colour times its button's tint.
    glm::vec4 color{1.0f};
    /// Screen pixels per canvas unit at this widget (a text's pixel size is fontSize times it).
    float pixelsPerUnit = 1.0f;
    /// The sorting order of the canvas it is on.
    int sortingOrder = 0;
};

}  // namespace engine
