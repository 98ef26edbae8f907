#include "motion/PowerUpEffects.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/Engine.h"

void PowerUpEffects::Start() {
    myAudio = GetComponent<engine::AudioSource>();
    posOffset = transform().position();
}

void PowerUpEffects::Update() {
    engine::Time& clock = engine().time();
    float turn = glm::radians(degreesPerSecond * clock.deltaTime());
    transform().setRotation(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) *
                            transform().rotation());
    // The bob follows the time of the last physics step, so it moves in step with the physics
    // clock.
    double fixedTime =
        std::floor(clock.time() / engine::Time::FIXED_STEP) * engine::Time::FIXED_STEP;
    tempPos = posOffset;
    tempPos.y +=
        static_cast<float>(std::sin(fixedTime * glm::pi<double>() * frequency)) * amplitude;
    transform().setPosition(tempPos);
}
