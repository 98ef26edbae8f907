#include "motion/WitchTriggerScript.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"

namespace {

// The push that sends the arrow back along the track at the runner.
constexpr float ARROW_PUSH = 40.0f;

glm::quat TemplateRotation() {
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

WitchTriggerScript::WitchTriggerScript() {
    RegisterCall("DestroyWitch", &WitchTriggerScript::DestroyWitch);
    RegisterCall("DestroyArrow", &WitchTriggerScript::DestroyArrow);
}

void WitchTriggerScript::OnTriggerEnter(engine::Collider& other) {
    // The volume only marks a place; the witches of a run come from the hazard director.
    (void)other;
}

void WitchTriggerScript::SpawnWitch() {
    glm::vec3 here = transform().position();
    if (witchPrefab) {
        glm::vec3 at{here.x, here.y, here.z + witchDistanceFromRunner};
        witchClone = &engine().Instantiate(*witchPrefab, at, TemplateRotation());
        Invoke("DestroyWitch", witchExistenceDuration);
    }
    if (arrowPrefab) {
        glm::vec3 at{here.x, here.y + arrowSpawnHeight, here.z + witchDistanceFromRunner};
        engine::GameObject& arrow = engine().Instantiate(*arrowPrefab, at, TemplateRotation());
        arrowClone = &arrow;
        if (auto* body = arrow.GetComponent<engine::Rigidbody>())
            body->AddForce({0.0f, 0.0f, -ARROW_PUSH});
        Invoke("DestroyArrow", arrowExistenceDuration);
    }
}

void WitchTriggerScript::DestroyWitch() {
    if (engine::GameObject* witch = witchClone.get()) engine().Destroy(*witch);
}

void WitchTriggerScript::DestroyArrow() {
    if (engine::GameObject* arrow = arrowClone.get()) engine().Destroy(*arrow);
}
