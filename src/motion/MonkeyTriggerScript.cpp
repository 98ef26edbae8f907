/*
 * Moves the assigned monkey a single step when the runner enters the trigger.
 */
#include "motion/MonkeyTriggerScript.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "motion/HazardContact.h"

void MonkeyTriggerScript::OnTriggerEnter(engine::Collider& other) {
    if (!hazardcontact::IsRunner(other)) return;
    engine().log().Write("spawn monkey at player");
    engine::GameObject* target = monkey.get();
    if (!target) return;
    glm::vec3 position = target->transform().position();
    if (position.z - targetPosition.z >= 10.0f) return;
    directionOfTravel = targetPosition - position;
    if (glm::length(directionOfTravel) > 0.1f) {
        // The direction is not normalised, so the step grows with distance: 5 units away in a 0.02
        // s frame gives 5 * 20 * 0.02 = 2 units.
        target->transform().Translate(directionOfTravel * speed * engine().time().deltaTime());
    }
}
