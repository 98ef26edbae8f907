/*
 * Builds simple overlay screens out of engine objects. `Layer` makes the root canvas, and the
 * other functions add rects, texts and buttons beneath a given parent, all placed through one
 * helper. Each returns a reference to what it made, so the caller can nest further widgets in it
 * or adjust it.
 */
#include "platform/OverlayWidgets.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace platform::overlay {
namespace {

engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                           glm::vec2 size) {
    engine::GameObject& object = parent.engine().CreateObject(name, &parent.transform());
    engine::Widget& widget = engine::Widget::Of(object);
    widget.sizeDelta = size;
    widget.setAnchoredPosition(position);
    return object;
}

}  // namespace

engine::GameObject& Layer(engine::Engine& engine, const std::string& name, int sortingOrder) {
    engine::GameObject& root = engine.CreateObject(name);
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    // Made before the root is returned, so the veil comes ahead of whatever the caller adds to the
    // layer.
    engine::GameObject& veil = engine.CreateObject("Veil", &root.transform());
    engine::Widget::Of(veil).StretchToParent();
    veil.AddComponent<engine::Image>().color = VEIL;
    return root;
}

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                        glm::vec2 size, glm::vec4 color) {
    engine::GameObject& box = Placed(parent, name, position, size);
    box.AddComponent<engine::Image>().color = color;
    return box;
}

engine::Text& Words(engine::GameObject& parent, const std::string& name, const std::string& text,
                    glm::vec2 position, glm::vec2 size, float fontSize, glm::vec4 color) {
    // Only text, size and colour are set here; other properties keep the defaults of `Text`, and a
    // caller can change them through the returned reference.
    engine::Text& words = Placed(parent, name, position, size).AddComponent<engine::Text>();
    words.text = text;
    words.fontSize = fontSize;
    words.color = color;
    return words;
}

engine::Button& Press(engine::GameObject& parent, const std::string& name, const std::string& label,
                      glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    // The coloured rect and the button share one object. No action is attached here; that is left
    // to the caller.
    engine::GameObject& object = Box(parent, name, position, size, color);
    engine::Button& button = object.AddComponent<engine::Button>();
    // The label is a child with the button's own size and no offset, so it covers the same rect.
    // Its dark colour replaces the light default of `Words`, to stand out on a bright button.
    engine::Text& words =
        Words(object, "Label", label, {0, 0}, size, 54.0f, {0.07f, 0.06f, 0.16f, 1});
    words.bold = true;
    return button;
}

}  // namespace platform::overlay
