#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
    // The world is laid out with +x to the right of +z; OpenGL's eye looks down -z with +x to the
    // right, so the eye's z is mirrored.
    const Transform& placement = transform();
    glm::mat4 eyeToWorld = glm::translate(glm::mat4(1.0f), placement.position()) *
                           glm::mat4_cast(placement.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(eyeToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip,
                            farClip);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip =
        ProjectionMatrix(screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f) * eye;
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, -eye.z};
}

void Camera::Attached() {
    RenderRegistry::Add(*this);
}
void Camera::Detached() {
    RenderRegistry::Remove(*this);
}

}  // namespace engine
