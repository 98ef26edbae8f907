#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Widget;

/// Where a UI rect sits on the screen: the rect in its own canvas units (origin at its pivot)
/// and the map from those units to screen pixels (origin bottom-left, y up).
class UIPlacement {
  public:
    /// The placement of a widget that is on no canvas: it covers nothing.
    UIPlacement() = default;
    /// The root of a canvas: `canvasSize` units from the bottom-left corner of the screen,
    /// `scaleFactor` pixels per unit.
    static UIPlacement CanvasRoot(glm::vec2 canvasSize, float scaleFactor);

    /// The placement of `child`, a widget laid out inside this rect.
    UIPlacement Child(const Widget& child) const;

    /// False for a widget that is on no canvas.
    bool onCanvas() const { return placed; }
    /// The rect in its own units, relative to its pivot.
    const Rect& localRect() const { return local; }
    /// Maps a point of the rect's own units to screen pixels.
    glm::vec2 ToScreen(glm::vec2 localPoint) const;
    /// The four corners in pixels: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> Corners() const;
    /// The smallest axis-aligned pixel rect around the corners.
    Rect BoundingRect() const;
    /// True when the screen point lies on the (possibly turned) rect.
    bool Contains(glm::vec2 screenPoint) const;
    /// Screen pixels per unit of the rect's own space (text sizes scale by it).
    float pixelsPerUnit() const;

  private:
    glm::mat3 toScreen{1.0f};
    Rect local;
    bool placed = false;
};

}  // namespace engine
