/*
 * Steers towards the monkey's current position in fixed steps, so the flight bends if the monkey
 * moves.
 */
#include "motion/CoconutAttack.h"

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "foundation/Constants.h"

void CoconutAttack::Awake() {
    monkey = engine::GameObject::FindWithTag(Constants::MonkeyTag);
}

void CoconutAttack::FixedUpdate() {
    engine::GameObject* target = monkey.get();
    if (!target || target->isBeingDestroyed()) {
        engine().Destroy(gameObject());
        return;
    }
    glm::vec3 here = transform().position();
    glm::vec3 gap = target->transform().position() - here;
    float reach = FLIGHT_SPEED * engine().time().fixedDeltaTime();
    float distance = glm::length(gap);
    // A gap within one step is closed exactly, which prevents overshooting and also keeps a zero
    // distance out of the division.
    transform().setPosition(distance <= reach ? here + gap : here + gap * (reach / distance));
}

void CoconutAttack::OnTriggerEnter(engine::Collider& other) {
    (void)other;
}
