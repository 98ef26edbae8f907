#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIPlacement.h"

namespace engine {

class Canvas;

/// The rect of a UI object, laid out inside its parent's rect (or its canvas): anchors as
/// fractions of the parent rect, a pivot as a fraction of its own rect, a size added to the
/// anchor box, and an anchored position (the object's local x, y in canvas units). The
/// object's rotation about z turns the rect about its pivot; its scale scales it.
class Widget : public Component {
  public:
    /// The anchor box's corners as fractions of the parent rect (both 0.5: a fixed-size rect
    /// at the parent's centre; 0 and 1: stretched over the parent).
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    /// The point the rect is placed and turned by, as a fraction of its own size.
    glm::vec2 pivot{0.5f};
    /// The rect's size minus the anchor box's size, in canvas units.
    glm::vec2 sizeDelta{100.0f};

    /// The pivot's offset from its anchor point, in canvas units (the transform's local x, y).
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);
    /// Makes the rect cover its parent exactly.
    void StretchToParent();

    /// The canvas this widget is laid out on, or null when a parent on the way up is not a UI
    /// object.
    Canvas* canvas() const;
    /// Where the rect sits on the screen now.
    UIPlacement placement() const;
    /// The rect in canvas units, relative to its pivot.
    Rect rect() const { return placement().localRect(); }
    /// The rect's size in canvas units.
    glm::vec2 size() const { return rect().size(); }
    /// The smallest screen rect (pixels, origin bottom-left, y up) around the widget.
    Rect ScreenRect() const { return placement().BoundingRect(); }
    /// The four screen corners: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> ScreenCorners() const { return placement().Corners(); }
    /// True when a screen point (as touches give it) lies on the widget.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const {
        return placement().Contains(screenPoint);
    }

    /// The widget of `object`, added first when it has none.
    static Widget& Of(GameObject& object);
};

}  // namespace engine
