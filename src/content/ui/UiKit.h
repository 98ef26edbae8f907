#pragma once

#include <glm/glm.hpp>
#include <string>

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
    static Place Centered(glm::vec2 position, glm::vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
    /// The whole parent.
    static Place Fill() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }
    /// A rect hanging from the parent's top edge, `y` below it, centred across.
    static Place FromTop(float y, glm::vec2 size) { return {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -y}, size}; }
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
}  // namespace colors

/// A canvas object for a screen (the root of its widgets).
engine::GameObject& Canvas(engine::Engine& engine, const std::string& name, int sortingOrder = 0);
/// A coloured panel.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const Place& place, glm::vec4 color);
/// A line or block of text.
engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, const Place& place,
                    float fontSize, glm::vec4 color = colors::Ink,
                    engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter);
/// A button with a centred label.
engine::Button& Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                       const Place& place, glm::vec4 color = colors::Lantern);

}  // namespace uikit
