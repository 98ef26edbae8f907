#pragma once

#include <glm/glm.hpp>

namespace art {

/// One moment of a person-shaped model: the turn of every joint in Euler degrees (x bends
/// forward, y turns, z tilts sideways) and the shift of the body from its rest.
struct FigurePose {
    glm::vec3 bodyShift{0.0f};
    glm::vec3 body{0.0f};
    glm::vec3 torso{0.0f};
    glm::vec3 head{0.0f};
    glm::vec3 armLeft{0.0f};
    glm::vec3 forearmLeft{0.0f};
    glm::vec3 armRight{0.0f};
    glm::vec3 forearmRight{0.0f};
    glm::vec3 legLeft{0.0f};
    glm::vec3 shinLeft{0.0f};
    glm::vec3 legRight{0.0f};
    glm::vec3 shinRight{0.0f};
    glm::vec3 tail{0.0f};

    /// Moves every value `amount` of the way towards `target`.
    void BlendTowards(const FigurePose& target, float amount);
};

}  // namespace art
