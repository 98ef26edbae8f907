/*
 * Flattens the live canvases into one back-to-front list of placed objects, and answers both
 * drawing and touch questions from it. DrawList walks the list forwards and Raycast and ButtonAt
 * search it backwards, so what is drawn last is touched first. The list is rebuilt on each call.
 * Only the presses last between frames: HandleTouches matches them to fingers by id, updates the
 * buttons' held flags and then delivers the clicks.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

bool Shown(const GameObject& object) {
    return object.activeInHierarchy() && !object.isBeingDestroyed();
}

// One enabled raycast graphic or enabled button is enough. Whether the button is interactable is
// not asked, so a non-interactable one still blocks whatever lies behind it.
bool TakesTouches(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic && graphic->raycastTarget)
            return true;
        if (dynamic_cast<const Button*>(component.get())) return true;
    }
    return false;
}

}  // namespace

void UISystem::Remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

std::vector<UISystem::Node> UISystem::VisibleNodes() const {
    // The sort works on a copy, because the order of `canvases` itself settles ties. Canvases made
    // with orders 1, 0, 1 come out as the second, the first, then the third.
    std::vector<Canvas*> ordered;
    for (Canvas* canvas : canvases) {
        if (canvas->enabled() && Shown(canvas->gameObject())) ordered.push_back(canvas);
    }
    // Equal orders keep the order the canvases were made in.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Node> nodes;
    for (Canvas* canvas : ordered) {
        UIPlacement root = canvas->placement();
        // The canvas object goes in ahead of its children, so its own graphics are drawn behind
        // theirs.
        nodes.push_back(Node{&canvas->gameObject(), root, canvas->sortingOrder});
        CollectChildren(canvas->gameObject(), root, canvas->sortingOrder, nodes);
    }
    return nodes;
}

// Walks depth first, adding each object before its children, so children and later siblings end up
// in front. Skipping an object skips everything below it; a nested canvas gets its nodes from its
// own entry in `canvases`, with its own sorting order.
void UISystem::CollectChildren(GameObject& parent, const UIPlacement& placement, int sortingOrder,
                               std::vector<Node>& nodes) const {
    for (Transform* child : parent.transform().children()) {
        GameObject& object = child->gameObject();
        // A canvas inside a canvas is a root of its own; a non-UI object ends the UI tree.
        if (!Shown(object) || object.GetComponent<Canvas>()) continue;
        const Widget* widget = object.GetComponent<Widget>();
        if (!widget) continue;
        UIPlacement own = placement.Child(*widget);
        nodes.push_back(Node{&object, own, sortingOrder});
        CollectChildren(object, own, sortingOrder, nodes);
    }
}

std::vector<UIDrawItem> UISystem::DrawList() const {
    std::vector<UIDrawItem> items;
    for (const Node& node : VisibleNodes()) {
        const Button* button = node.object->GetComponent<Button>();
        // White leaves the graphic's colour as it is. The tint reaches only graphics on the
        // button's own object, not those of its children.
        glm::vec4 tint = button && button->enabled() ? button->Tint() : glm::vec4(1.0f);
        for (const auto& component : node.object->components()) {
            auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->enabled()) continue;
            UIDrawItem item;
            item.image = dynamic_cast<const Image*>(graphic);
            item.text = dynamic_cast<const Text*>(graphic);
            // A graphic that is neither image nor text is left out, which keeps the rule that an
            // item has one of the two set.
            if (!item.image && !item.text) continue;
            item.corners = node.placement.Corners();
            item.screenRect = node.placement.BoundingRect();
            item.color = graphic->color * tint;
            item.pixelsPerUnit = node.placement.pixelsPerUnit();
            item.sortingOrder = node.sortingOrder;
            items.push_back(item);
        }
    }
    return items;
}

GameObject* UISystem::Raycast(glm::vec2 screenPoint) const {
    return TopTargetAt(VisibleNodes(), screenPoint);
}

Button* UISystem::ButtonAt(glm::vec2 screenPoint) const {
    return ButtonAt(VisibleNodes(), screenPoint);
}

// The nodes must be in back-to-front order: the search runs from the end and stops at the first
// hit.
GameObject* UISystem::TopTargetAt(const std::vector<Node>& nodes, glm::vec2 screenPoint) {
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if (TakesTouches(*node->object) && node->placement.Contains(screenPoint))
            return node->object;
    }
    return nullptr;
}

Button* UISystem::ButtonAt(const std::vector<Node>& nodes, glm::vec2 screenPoint) {
    // A touch on a button's label or icon is a touch on the button.
    for (GameObject* object = TopTargetAt(nodes, screenPoint); object;) {
        if (Button* button = object->GetComponent<Button>(); button && button->enabled())
            return button;
        // Tested after the button, so a button on the canvas object itself still counts, but the
        // climb never leaves a nested canvas for a button outside it.
        if (object->GetComponent<Canvas>()) return nullptr;
        Transform* parent = object->transform().parent();
        object = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Runs in a fixed order: clear the held flags, drop lost presses, read the touches, set the held
// flags, then click. Clearing has to come before dropping, or the button of a vanished finger
// would keep its pressed look.
void UISystem::HandleTouches(const std::vector<Touch>& touches) {
    // The pressed look is worked out afresh from the fingers of this frame.
    for (const Press& press : presses) {
        if (Button* button = press.button.get()) button->held = false;
    }
    // A finger that vanished without lifting (the window lost it) presses nothing any more.
    std::erase_if(presses, [&](const Press& press) {
        return !press.button ||
               std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& touch) { return touch.fingerId == press.fingerId; });
    });

    // Nothing changes the UI while the touches are read, so one look at it serves them all.
    const std::vector<Node> nodes = touches.empty() ? std::vector<Node>{} : VisibleNodes();
    // Held as Refs and looked up again before each click, since one listener may destroy a button
    // that is still waiting for its own.
    std::vector<Ref<Button>> clicked;
    for (const Touch& touch : touches) {
        auto press = std::find_if(presses.begin(), presses.end(), [&](const Press& held) {
            return held.fingerId == touch.fingerId;
        });
        switch (touch.phase) {
            case TouchPhase::Began: {
                // A finger id can begin again while its old press is still stored; removing that
                // keeps one press per finger. The iterator is invalid from here on and is not used
                // again in this case.
                if (press != presses.end()) presses.erase(press);
                Button* button = ButtonAt(nodes, touch.position);
                if (button && button->interactable())
                    presses.push_back(Press{touch.fingerId, button, true});
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Sliding off the button keeps the press but clears `over`; sliding back sets it
                // again. The press never moves to another button.
                if (press != presses.end())
                    press->over = ButtonAt(nodes, touch.position) == press->button.get();
                break;
            case TouchPhase::Ended:
                if (press != presses.end()) {
                    // The lift position decides, whatever `over` said last frame. A press on one
                    // button that ends on another clicks neither.
                    if (ButtonAt(nodes, touch.position) == press->button.get())
                        clicked.push_back(press->button);
                    presses.erase(press);
                }
                break;
            case TouchPhase::Canceled:
                if (press != presses.end()) presses.erase(press);
                break;
        }
    }

    // With several fingers on one button, a single one still over it is enough to keep it held.
    for (const Press& press : presses) {
        if (Button* button = press.button.get(); button && press.over) button->held = true;
    }

    // Listeners run last: they may build, deactivate or destroy any part of the UI.
    for (const Ref<Button>& button : clicked) {
        if (Button* target = button.get()) target->Click();
    }
}

}  // namespace engine
