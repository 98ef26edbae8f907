/*
 * Turns drags that start inside the parent's rect into a clamped offset, then moves the list by it
 * and shows or hides its rows.
 */
#include "content/ui/ScrollList.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace uikit {

namespace {

engine::Widget* ViewportOf(const engine::Transform& list) {
    return list.parent() ? list.parent()->gameObject().GetComponent<engine::Widget>() : nullptr;
}

}  // namespace

void ScrollList::ScrollBy(float units) {
    engine::Widget* viewport = ViewportOf(transform());
    if (!viewport) return;
    // The lowest edge of any row, below the list's top.
    float depth = 0.0f;
    for (engine::Transform* row : transform().children()) {
        if (auto* widget = row->gameObject().GetComponent<engine::Widget>()) {
            depth = std::max(depth, -widget->anchoredPosition().y + widget->size().y);
        }
    }
    // Rows reaching 1500 down in a viewport 900 high allow offsets from 0 to 600; a list shorter
    // than the viewport stays at 0.
    float most = std::max(0.0f, depth - viewport->size().y);
    offset = std::clamp(offset + units, 0.0f, most);
}

void ScrollList::LateUpdate() {
    engine::Widget* viewport = ViewportOf(transform());
    if (!viewport) return;
    for (const engine::Touch& touch : engine().input().touches()) {
        if (touch.phase != engine::TouchPhase::Moved) continue;
        // Tests where the finger was before this move, so a drag still counts in the frame it
        // leaves the viewport.
        if (!viewport->ContainsScreenPoint(touch.position - touch.deltaPosition)) continue;
        float pixelsPerUnit = viewport->placement().pixelsPerUnit();
        if (pixelsPerUnit > 0.0f) ScrollBy(touch.deltaPosition.y / pixelsPerUnit);
    }
    // Clamps again without a drag, in case the rows or the viewport changed size.
    ScrollBy(0.0f);
    Layout();
}

void ScrollList::Layout() {
    engine::Widget& list = engine::Widget::Of(gameObject());
    list.setAnchoredPosition({0.0f, offset});
    // Relies on LateUpdate having found the viewport.
    float height = ViewportOf(transform())->size().y;
    for (engine::Transform* row : transform().children()) {
        auto* widget = row->gameObject().GetComponent<engine::Widget>();
        if (!widget) continue;
        float top = widget->anchoredPosition().y + offset;
        // Half a unit of slack keeps rounding from hiding a row that lies exactly on an edge.
        bool inside = top <= 0.5f && top - widget->size().y >= -height - 0.5f;
        if (row->gameObject().activeSelf() != inside) row->gameObject().SetActive(inside);
    }
}

}  // namespace uikit
