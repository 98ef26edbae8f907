/*
 * Works out where UI rects land on the screen by chaining 2D maps from a canvas root down through
 * nested widgets. CanvasRoot starts the chain with a plain scale, and Child multiplies a widget's
 * own turn, scale and offset onto its parent's map. Corners go forward through that map, while hit
 * tests go back through its inverse. A default-made placement stays unplaced, and so does every
 * child worked out from it.
 */
#include "engine/ui/UIPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Widget.h"

namespace engine {

UIPlacement UIPlacement::CanvasRoot(glm::vec2 canvasSize, float scaleFactor) {
    UIPlacement root;
    root.toScreen = glm::mat3(scaleFactor, 0.0f, 0.0f, 0.0f, scaleFactor, 0.0f, 0.0f, 0.0f, 1.0f);
    root.local = Rect{{0.0f, 0.0f}, canvasSize};
    root.placed = true;
    return root;
}

UIPlacement UIPlacement::Child(const Widget& child) const {
    if (!placed) return {};
    // In a parent 200 units wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180;
    // equal anchors give a width of sizeDelta alone.
    glm::vec2 anchorLow = local.min + local.size() * child.anchorMin;
    glm::vec2 anchorHigh = local.min + local.size() * child.anchorMax;
    glm::vec2 size = anchorHigh - anchorLow + child.sizeDelta;
    // The anchored position is the pivot's offset from the point of the anchor box under the pivot.
    glm::vec2 pivotPoint =
        anchorLow + (anchorHigh - anchorLow) * child.pivot + child.anchoredPosition();

    // The screen is seen straight on, so a turned rect shows the x-y block of its rotation.
    const Transform& placement = child.transform();
    glm::mat3 turn = glm::mat3_cast(placement.localRotation());
    glm::vec3 scale = placement.localScale();
    // glm takes columns: the turned and scaled x axis, then the y axis, then the offset.
    glm::mat3 local2d(turn[0][0] * scale.x, turn[0][1] * scale.x, 0.0f,  //
                      turn[1][0] * scale.y, turn[1][1] * scale.y, 0.0f,  //
                      pivotPoint.x, pivotPoint.y, 1.0f);

    UIPlacement placed2d;
    placed2d.toScreen = toScreen * local2d;
    // The pivot is the origin of the new rect: width 100 with pivot 0.25 runs from -25 to 75.
    placed2d.local = Rect{-size * child.pivot, size * (glm::vec2(1.0f) - child.pivot)};
    placed2d.placed = true;
    return placed2d;
}

glm::vec2 UIPlacement::ToScreen(glm::vec2 localPoint) const {
    return glm::vec2(toScreen * glm::vec3(localPoint, 1.0f));
}

std::array<glm::vec2, 4> UIPlacement::Corners() const {
    return {ToScreen(local.min), ToScreen({local.max.x, local.min.y}), ToScreen(local.max),
            ToScreen({local.min.x, local.max.y})};
}

Rect UIPlacement::BoundingRect() const {
    if (!placed) return {};
    auto corners = Corners();
    // Starting from a real corner keeps the screen's origin from being pulled into the bounds.
    Rect bounds{corners[0], corners[0]};
    for (const auto& corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

bool UIPlacement::Contains(glm::vec2 screenPoint) const {
    if (!placed) return false;
    // A rect scaled to nothing covers no point.
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) return false;
    glm::vec2 localPoint = glm::vec2(glm::inverse(toScreen) * glm::vec3(screenPoint, 1.0f));
    return local.Contains(localPoint);
}

float UIPlacement::pixelsPerUnit() const {
    // The length of the mapped x axis, which a turn leaves unchanged; the y scale plays no part.
    return glm::length(glm::vec2(toScreen[0]));
}

}  // namespace engine
