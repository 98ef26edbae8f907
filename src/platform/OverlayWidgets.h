#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine

/// The few widgets the desktop store and advert network draw over the game (a dialog, a
/// full-screen advert), on the 1080×1920 reference canvas, in the game's dusk colours.
namespace platform::overlay {

inline constexpr glm::vec4 VEIL{0.03f, 0.02f, 0.08f, 0.92f};
inline constexpr glm::vec4 CARD{0.20f, 0.14f, 0.32f, 1.0f};
inline constexpr glm::vec4 INK{1.0f, 0.96f, 0.88f, 1.0f};
inline constexpr glm::vec4 LANTERN{0.98f, 0.66f, 0.20f, 1.0f};
inline constexpr glm::vec4 LEAF{0.25f, 0.62f, 0.35f, 1.0f};
inline constexpr glm::vec4 EMBER{0.86f, 0.30f, 0.18f, 1.0f};

/// A canvas above every screen of the game, with a veil that takes every touch beneath it.
engine::GameObject& Layer(engine::Engine& engine, const std::string& name, int sortingOrder);
/// A coloured rect of `size` centred `position` from its parent's centre.
engine::GameObject& Box(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                        glm::vec2 size, glm::vec4 color);
/// A text centred in a rect of `size` at `position`.
engine::Text& Words(engine::GameObject& parent, const std::string& name, const std::string& text,
                    glm::vec2 position, glm::vec2 size, float fontSize, glm::vec4 color = INK);
/// A button with a centred label.
engine::Button& Press(engine::GameObject& parent, const std::string& name, const std::string& label,
                      glm::vec2 position, glm::vec2 size, glm::vec4 color);

}  // namespace platform::overlay
