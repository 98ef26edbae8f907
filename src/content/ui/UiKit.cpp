/*
 * Builds screen widgets as game objects: a builder creates an object, sets its rectangle and then
 * adds the component that gives it its role. Panel and Label both place themselves through Placed,
 * and Button is layered from a Panel and a Label, so a change to placement reaches all three.
 * Canvas takes the engine instead of a parent, because it makes the root that the others hang
 * from.
 */
#include "content/ui/UiKit.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace uikit {

namespace {

// The size is added to the span between the anchors: Place::Fill pairs anchors 0 to 1 with size
// zero and so covers the whole parent.
engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, const Place& place) {
    engine::GameObject& object = parent.engine().CreateObject(name, &parent.transform());
    engine::Widget& widget = engine::Widget::Of(object);
    widget.anchorMin = place.anchorMin;
    widget.anchorMax = place.anchorMax;
    widget.pivot = place.pivot;
    widget.sizeDelta = place.size;
    widget.setAnchoredPosition(place.position);
    return object;
}

}  // namespace

engine::GameObject& Canvas(engine::Engine& engine, const std::string& name, int sortingOrder) {
    engine::GameObject& object = engine.CreateObject(name);
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return object;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const Place& place, glm::vec4 color) {
    engine::GameObject& panel = Placed(parent, name, place);
    panel.AddComponent<engine::Image>().color = color;
    return panel;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, const Place& place,
                    float fontSize, glm::vec4 color, engine::Text::Alignment alignment) {
    engine::Text& label = Placed(parent, name, place).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                       const Place& place, glm::vec4 color) {
    engine::GameObject& object = Panel(parent, name, place, color);
    engine::Button& button = object.AddComponent<engine::Button>();
    // The text is a child of the button's own object, so it follows the button's rectangle.
    Label(object, "Label", label, Place::Fill(), 56.0f, colors::Night).bold = true;
    return button;
}

}  // namespace uikit
