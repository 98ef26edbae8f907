/*
 * Moves a pose part of the way to another in place, joint by joint.
 */
#include "content/art/FigurePose.h"

namespace art {

// Amount 0.25 takes 10 to 15 when the goal is 30. Degrees blend as plain numbers, with no short
// way round at 360.
void FigurePose::BlendTowards(const FigurePose& target, float amount) {
    auto blend = [amount](glm::vec3& value, const glm::vec3& goal) {
        value += (goal - value) * amount;
    };
    blend(bodyShift, target.bodyShift);
    blend(body, target.body);
    blend(torso, target.torso);
    blend(head, target.head);
    blend(armLeft, target.armLeft);
    blend(forearmLeft, target.forearmLeft);
    blend(armRight, target.armRight);
    blend(forearmRight, target.forearmRight);
    blend(legLeft, target.legLeft);
    blend(shinLeft, target.shinLeft);
    blend(legRight, target.legRight);
    blend(shinRight, target.shinRight);
    blend(tail, target.tail);
}

}  // namespace art
