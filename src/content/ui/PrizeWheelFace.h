#pragma once

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PrizeWheel;

namespace uikit {

/// The radius of a wheel's pointer circle: the pointer reads the segment whose arc on this circle
/// it lies on, as a fraction of the wheel's radius.
inline constexpr float WHEEL_POINTER_REACH = 0.86f;

/// The objects of a prize wheel on screen.
struct WheelFace {
    /// The turning wheel; its segments are its children, each named by its prize.
    engine::GameObject* wheel;
    /// The fixed pointer above the wheel (tagged "ThePointer").
    engine::GameObject* pointer;
};

/// Draws a prize wheel under `parent`, centred at `centre` with `radius`: one segment for each
/// prize of the spinner's table, with its picture, in alternating colours, each with the 2D
/// volume the pointer notes; a rim, a hub and the pointer with its trigger volume at the top.
WheelFace PrizeWheelFace(engine::GameObject& parent, glm::vec2 centre, float radius);

/// The panel a wheel opens when it stops ("You won …", the collect button, and the line, retry
/// and close buttons of a failed record post), filling `parent`, hidden; wired to `wheel` and to
/// the pointer of `face`.
engine::GameObject& PrizeRewardPanel(engine::GameObject& parent, const WheelFace& face,
                                     PrizeWheel& wheel);

}  // namespace uikit
