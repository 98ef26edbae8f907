/*
 * Builds the screens' widgets out of one another. The builders that take a parent end in Placed,
 * which creates the child and copies the Place into its Widget; Panel adds an image to that, Label
 * a text, and Button, Card, Chip and Dialog combine these. Objects are made in drawing order,
 * backgrounds before what lies on them.
 */
#include "content/ui/UiKit.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace uikit {

namespace {

engine::GameObject& Placed(engine::GameObject& parent, const std::string& name,
                           const Place& place) {
    engine::GameObject& object = parent.engine().CreateObject(name, &parent.transform());
    engine::Widget& widget = engine::Widget::Of(object);
    widget.anchorMin = place.anchorMin;
    widget.anchorMax = place.anchorMax;
    widget.pivot = place.pivot;
    // The size is added to the span between the anchors. With equal anchors it is the widget's
    // size; with Fill's anchors 0 means the whole parent, and Inset(5) gives -10, a margin of 5 on
    // each side.
    widget.sizeDelta = place.size;
    widget.setAnchoredPosition(place.position);
    return object;
}

}  // namespace

engine::GameObject& Canvas(engine::Engine& engine, const std::string& name, int sortingOrder) {
    engine::GameObject& object = engine.CreateObject(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // A 1920×1080 window is scaled by 0.5625, so the canvas becomes about 3413×1920 units and the
    // reference area still fits.
    canvas.screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    return object;
}

engine::GameObject& PortraitArea(engine::GameObject& canvas, const std::string& name) {
    return Group(canvas, name, Place::Centered({0, 0}, PORTRAIT_SIZE));
}

void DuskSky(engine::GameObject& canvas) {
    Panel(canvas, "Sky", Place::Fill(), colors::Night)
        .GetComponent<engine::Image>()
        ->raycastTarget = false;
    for (int band = 0; band < 6; ++band) {
        // The bands all start at the bottom and end at 0.5, 0.42 and so on down to 0.1 of the
        // height. Six layers overlap at the bottom and one at the top, which makes the glow fade
        // upwards.
        const float top = 0.5f - 0.08f * static_cast<float>(band);
        Panel(canvas, "Glow", Place{{0, 0}, {1, top}, {0.5f, 0}, {0, 0}, {0, 0}},
              {0.36f, 0.16f, 0.30f, 0.16f})
            .GetComponent<engine::Image>()
            ->raycastTarget = false;
    }
}

engine::GameObject& Group(engine::GameObject& parent, const std::string& name, const Place& place) {
    return Placed(parent, name, place);
}

// The rim is the outer object and carries `name`; the face returned is its child. Hiding the face
// alone leaves the rim on screen.
engine::GameObject& Card(engine::GameObject& parent, const std::string& name, const Place& place,
                         glm::vec4 face) {
    engine::GameObject& rim = Panel(parent, name, place, colors::Rim);
    return Panel(rim, name + "Face", Place::Inset(5), face);
}

engine::GameObject& Icon(engine::GameObject& parent, const std::string& name,
                         const std::string& picture, const Place& place) {
    engine::GameObject& icon = Panel(parent, name, place, glm::vec4(1.0f));
    auto* image = icon.GetComponent<engine::Image>();
    image->setSprite(picture);
    image->raycastTarget = false;
    return icon;
}

engine::Text& Chip(engine::GameObject& parent, const std::string& name, const std::string& picture,
                   const Place& place, float fontSize) {
    engine::GameObject& chip = Panel(parent, name, place, colors::Veil);
    chip.GetComponent<engine::Image>()->raycastTarget = false;
    // Leaves 8 units above and below the picture. In a chip of 200×80 the side is 64 and the
    // number runs from 84 to 190. `place` needs a fixed size: with stretched anchors its size is
    // not the chip's real one.
    const float side = place.size.y - 16.0f;
    Icon(chip, "Icon", picture, Place::LeftMiddle({10, 0}, {side, side}));
    engine::Text& value =
        Label(chip, "Value", "0",
              Place::LeftMiddle({side + 20, 0}, {place.size.x - side - 30, place.size.y}), fontSize,
              colors::Ink, engine::Text::Alignment::MiddleLeft);
    value.bold = true;
    return value;
}

engine::GameObject& Dialog(engine::GameObject& parent, const std::string& name,
                           const std::string& title, glm::vec2 cardSize,
                           engine::GameObject** veil) {
    engine::GameObject& cover = Panel(parent, name, Place::Fill(), colors::Veil);
    engine::GameObject& card = Card(cover, name + "Card", Place::Centered({0, 0}, cardSize));
    Label(card, "Title", title, Place::FromTop(30, {cardSize.x - 60, 110}), 68, colors::Lantern)
        .bold = true;
    cover.SetActive(false);
    // The card returned lies inside the hidden veil, so a caller needs the veil to open the
    // dialog.
    if (veil) *veil = &cover;
    return card;
}

engine::Button& SizedButton(engine::GameObject& parent, const std::string& name,
                            const std::string& label, const Place& place, float fontSize,
                            glm::vec4 color) {
    engine::Button& button = Button(parent, name, label, place, color);
    // Button sets its standard size of 56 first; this replaces it.
    LabelOf(button).fontSize = fontSize;
    return button;
}

// Finds the child by its name and uses it without a check, so the button must come from Button and
// keep its "Label" child.
engine::Text& LabelOf(engine::Button& button) {
    return *button.gameObject()
                .transform()
                .Find("Label")
                ->gameObject()
                .GetComponent<engine::Text>();
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const Place& place,
                          glm::vec4 color) {
    engine::GameObject& panel = Placed(parent, name, place);
    panel.AddComponent<engine::Image>().color = color;
    return panel;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    const Place& place, float fontSize, glm::vec4 color,
                    engine::Text::Alignment alignment) {
    engine::Text& label = Placed(parent, name, place).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

engine::Button& Button(engine::GameObject& parent, const std::string& name,
                       const std::string& label, const Place& place, glm::vec4 color) {
    engine::GameObject& object = Panel(parent, name, place, color);
    engine::Button& button = object.AddComponent<engine::Button>();
    // LabelOf looks for this exact name; change both together.
    Label(object, "Label", label, Place::Fill(), 56.0f, colors::Night).bold = true;
    return button;
}

}  // namespace uikit
