#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/Template.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// The object templates and figures of the gameplay scene other than the track: the six runners,
/// the chaser, and the hazards the run controller creates (witch, arrow, lightning, monkey and the
/// thrown coconut).
namespace gameplaytemplates {

/// The six runner templates in runner-index order ("Runner1Zozeri" … "Runner6Sonia"): tagged
/// "Player", a character controller in the standing shape, the runner motor, the model with its
/// animator, and the carried objects "GroundnutPealPlayerAttTag", "BroomStick", "DivineBroomStick"
/// and two sandals tagged "Palms".
const std::vector<engine::TemplateRef>& Runners();
/// Adds the Zuruzare (tagged "Chaser") to the scene at `position`.
engine::GameObject& AddChaser(engine::Engine& engine, glm::vec3 position);
/// The witch: her body kills on touch; her attack index picks her missile.
engine::TemplateRef Witch();
/// The arrow, pushed at the runner by the run controller: light, so the push sends it at 8 units
/// per second, and not falling.
engine::TemplateRef Arrow();
/// The lightning: a bolt from the cloud at the object down to the ground.
engine::TemplateRef Lightning();
/// The monkey that rushes at the runner.
engine::TemplateRef Monkey();
/// The coconut the runner throws at the monkey.
engine::TemplateRef Coconut();

}  // namespace gameplaytemplates
