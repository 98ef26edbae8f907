#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

/// Small builders for the screens' widgets, so every scene lays out panels, labels and buttons
/// the same way on the 1080×1920 reference canvas.
namespace uikit {

/// Where a widget sits in its parent: anchors, pivot, offset and size in canvas units.
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};

    /// A fixed-size rect whose centre is `position` from the parent's centre.
    static Place Centered(glm::vec2 position, glm::vec2 size) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
    }
    /// The whole parent.
    static Place Fill() {
        return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    }
    /// A rect hanging from the parent's top edge, `y` below it, centred across.
    static Place FromTop(float y, glm::vec2 size) {
        return {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -y}, size};
    }
    /// A rect standing on the parent's bottom edge, `y` above it, centred across.
    static Place FromBottom(float y, glm::vec2 size) {
        return {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, y}, size};
    }
    /// Rects pinned by one corner (or the middle of a side) of the parent, `offset` from it.
    static Place TopLeft(glm::vec2 offset, glm::vec2 size) {
        return {{0, 1}, {0, 1}, {0, 1}, offset, size};
    }
    static Place TopRight(glm::vec2 offset, glm::vec2 size) {
        return {{1, 1}, {1, 1}, {1, 1}, offset, size};
    }
    static Place LeftMiddle(glm::vec2 offset, glm::vec2 size) {
        return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, offset, size};
    }
    static Place RightMiddle(glm::vec2 offset, glm::vec2 size) {
        return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, offset, size};
    }
    /// The parent with a margin of `inset` all round.
    static Place Inset(float inset) {
        return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2 * inset, -2 * inset}};
    }
};

/// The game's dusk palette.
namespace colors {
inline constexpr glm::vec4 Night{0.07f, 0.06f, 0.16f, 1.0f};
inline constexpr glm::vec4 Veil{0.05f, 0.04f, 0.12f, 0.82f};
inline constexpr glm::vec4 Card{0.20f, 0.14f, 0.32f, 0.96f};
inline constexpr glm::vec4 Lantern{0.98f, 0.66f, 0.20f, 1.0f};
inline constexpr glm::vec4 Ember{0.86f, 0.30f, 0.18f, 1.0f};
inline constexpr glm::vec4 Leaf{0.25f, 0.62f, 0.35f, 1.0f};
inline constexpr glm::vec4 Ink{1.0f, 0.96f, 0.88f, 1.0f};
inline constexpr glm::vec4 Dim{0.75f, 0.70f, 0.82f, 1.0f};
inline constexpr glm::vec4 Rim{0.98f, 0.66f, 0.20f, 0.55f};
inline constexpr glm::vec4 Dusk{0.30f, 0.18f, 0.40f, 1.0f};
inline constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

/// The side of the portrait area every menu screen is laid out in, in canvas units.
inline constexpr glm::vec2 PORTRAIT_SIZE{1080.0f, 1920.0f};

/// A canvas object for a screen (the root of its widgets). It keeps the whole 1080×1920 reference
/// screen in view whatever the window's shape: a wide or short window shows more around it.
engine::GameObject& Canvas(engine::Engine& engine, const std::string& name, int sortingOrder = 0);
/// The portrait area of a screen: 1080×1920 units centred on the canvas, which its layout uses
/// while backgrounds fill the whole canvas around it. Takes no touches itself.
engine::GameObject& PortraitArea(engine::GameObject& canvas,
                                 const std::string& name = "PortraitArea");
/// The dusk sky behind a menu screen: night above, a warm glow rising from the bottom; takes no
/// touches.
void DuskSky(engine::GameObject& canvas);
/// An empty rect that only groups and places its children (takes no touches).
engine::GameObject& Group(engine::GameObject& parent, const std::string& name, const Place& place);
/// A card in the dusk palette: a lantern-lit rim around a deep purple face; returns the face.
engine::GameObject& Card(engine::GameObject& parent, const std::string& name, const Place& place,
                         glm::vec4 face = colors::Card);
/// One of the app's pictures (by name), drawn in its own colours; takes no touches.
engine::GameObject& Icon(engine::GameObject& parent, const std::string& name,
                         const std::string& picture, const Place& place);
/// A counter chip: the picture of what is counted, then its number; returns the number's text.
engine::Text& Chip(engine::GameObject& parent, const std::string& name, const std::string& picture,
                   const Place& place, float fontSize = 54.0f);
/// A full-screen veil that takes every touch under it, with a card of `cardSize` in its middle
/// titled `title`; the veil (returned through `veil`) starts hidden. Returns the card.
engine::GameObject& Dialog(engine::GameObject& parent, const std::string& name,
                           const std::string& title, glm::vec2 cardSize,
                           engine::GameObject** veil = nullptr);
/// A button whose label is `fontSize` units high.
engine::Button& SizedButton(engine::GameObject& parent, const std::string& name,
                            const std::string& label, const Place& place, float fontSize,
                            glm::vec4 color = colors::Lantern);
/// Makes a click call `operation` of `controller`, for as long as the controller lives.
template <class Controller>
void Bind(engine::Button& button, Controller& controller, void (Controller::*operation)()) {
    button.AddListener([self = engine::Ref<Controller>(controller), operation] {
        if (Controller* live = self.get()) (live->*operation)();
    });
}
/// The text of a button made by `Button`.
engine::Text& LabelOf(engine::Button& button);
/// A coloured panel.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const Place& place,
                          glm::vec4 color);
/// A line or block of text.
engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    const Place& place, float fontSize, glm::vec4 color = colors::Ink,
                    engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter);
/// A button with a centred label.
engine::Button& Button(engine::GameObject& parent, const std::string& name,
                       const std::string& label, const Place& place,
                       glm::vec4 color = colors::Lantern);

}  // namespace uikit
