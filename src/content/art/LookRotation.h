#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace art {

/// The rotation that turns an object's forward (+z) axis to `forward`, keeping `up` above it.
inline glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f)) {
    return glm::quatLookAt(-glm::normalize(forward), up);
}

}  // namespace art
