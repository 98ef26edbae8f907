/*
 * Keeps the anchored position in the transform's local x and y, and finds a widget's canvas and
 * screen placement through its parents. The placement recurses upwards to a canvas, then applies
 * each widget's layout on the way back down. Nothing is stored, so every query sees the current
 * hierarchy.
 */
#include "engine/ui/Widget.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

glm::vec2 Widget::anchoredPosition() const {
    return glm::vec2(transform().localPosition());
}

void Widget::setAnchoredPosition(glm::vec2 position) {
    // The local z is read first so that moving the widget leaves its depth alone.
    glm::vec3 local = transform().localPosition();
    transform().setLocalPosition({position.x, position.y, local.z});
}

void Widget::StretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    // With a zero offset the rect covers the parent for any pivot, as both use the same fraction.
    setAnchoredPosition(glm::vec2(0.0f));
}

Canvas* Widget::canvas() const {
    if (Canvas* own = GetComponent<Canvas>()) return own;
    for (Transform* up = transform().parent(); up; up = up->parent()) {
        GameObject& above = up->gameObject();
        if (Canvas* found = above.GetComponent<Canvas>()) return found;
        // Checked after the canvas, so a canvas object without a Widget still ends the climb with
        // a result.
        if (!above.GetComponent<Widget>()) return nullptr;
    }
    return nullptr;
}

UIPlacement Widget::placement() const {
    // A canvas's own object covers the whole canvas, whatever its rect says.
    if (const Canvas* own = GetComponent<Canvas>()) return own->placement();
    Transform* parent = transform().parent();
    if (!parent) return {};
    GameObject& above = parent->gameObject();
    if (const Canvas* root = above.GetComponent<Canvas>()) return root->placement().Child(*this);
    if (const Widget* container = above.GetComponent<Widget>())
        return container->placement().Child(*this);
    return {};
}

Widget& Widget::Of(GameObject& object) {
    if (Widget* existing = object.GetComponent<Widget>()) return *existing;
    return object.AddComponent<Widget>();
}

}  // namespace engine
