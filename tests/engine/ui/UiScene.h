#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

// Small builders for UI test scenes: a canvas, rects inside it, images and buttons on them.
namespace uitest {

inline engine::GameObject& MakeCanvas(engine::Engine& e, int sortingOrder = 0,
                                      std::string name = "Canvas") {
    engine::GameObject& root = e.CreateObject(std::move(name));
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return root;
}

// A rect under `parent` with centred anchors: `size` units, pivot at the centre, at `position`.
inline engine::Widget& MakeRect(engine::GameObject& parent, std::string name, glm::vec2 size,
                                glm::vec2 position = {0, 0}) {
    engine::GameObject& object = parent.engine().CreateObject(std::move(name), &parent.transform());
    engine::Widget& rect = object.AddComponent<engine::Widget>();
    rect.sizeDelta = size;
    rect.setAnchoredPosition(position);
    return rect;
}

// An image that covers the whole of `parent` (a panel).
inline engine::Image& MakePanel(engine::GameObject& parent, std::string name) {
    engine::GameObject& object = parent.engine().CreateObject(std::move(name), &parent.transform());
    object.AddComponent<engine::Widget>().StretchToParent();
    return object.AddComponent<engine::Image>();
}

// A button with its image, `size` units at `position` from the parent's centre; each click
// appends `name` to `journal`.
inline engine::Button& MakeButton(engine::GameObject& parent, std::string name, glm::vec2 size,
                                  glm::vec2 position, std::vector<std::string>* journal) {
    engine::Widget& rect = MakeRect(parent, name, size, position);
    rect.gameObject().AddComponent<engine::Image>();
    engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
    if (journal) button.AddListener([journal, name] { journal->push_back(name); });
    return button;
}

}  // namespace uitest
