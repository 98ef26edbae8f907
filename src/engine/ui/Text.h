#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A text drawn in its widget rect, in the UI font; "\n" starts a new line.
class Text : public Graphic {
  public:
    /// The nine places a block of lines can sit in a rect.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    /// Labels let touches through to what is under them unless a scene says otherwise.
    Text() {
        raycastTarget = false;
        color = DEFAULT_COLOR;
    }

    /// The dark grey of a text that no scene has coloured.
    static constexpr glm::vec4 DEFAULT_COLOR{0.196f, 0.196f, 0.196f, 1.0f};

    /// What it shows.
    std::string text;
    /// The glyphs' height in canvas units.
    float fontSize = 40.0f;
    /// Where the lines sit in the rect.
    Alignment alignment = Alignment::MiddleCenter;
    /// Drawn in the bold face of the UI font.
    bool bold = false;
};

}  // namespace engine
