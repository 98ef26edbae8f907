#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIPlacement.h"

namespace engine {

/// The root of a UI tree drawn over the world: its widgets are laid out in canvas units on a
/// reference screen and scaled to the real screen, so a smaller window shows the same layout
/// smaller. Canvases with a higher sorting order are drawn over (and take touches before) lower
/// ones.
class Canvas : public Component {
  public:
    /// The reference screen the layout is made for, in canvas units.
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    /// The reference screen of this canvas.
    glm::vec2 referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    /// How the reference screen is fitted to the real one.
    enum class ScreenMatchMode {
        /// Scales between the width and height ratios as `matchWidthOrHeight` says.
        MatchWidthOrHeight,
        /// Scales by the smaller ratio, so the whole reference screen stays in view and the canvas
        /// grows in the other direction.
        Expand
    };
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 scales with the screen's width, 1 with its height, between them geometrically.
    float matchWidthOrHeight = 0.5f;
    /// Higher orders are drawn later, over lower ones.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// The canvas's size in canvas units (the screen's size over the scale factor).
    glm::vec2 size() const;
    /// The whole canvas as a placement, the parent rect of its top widgets.
    UIPlacement placement() const;
    /// The canvas on the screen, in pixels.
    Rect ScreenRect() const { return placement().BoundingRect(); }

  protected:
    void Attached() override;
    void Detached() override;

  private:
    glm::vec2 screenSize() const;
};

}  // namespace engine
