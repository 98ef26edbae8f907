/*
 * Sets the world rotation to identity, whatever turn the parents have.
 */
#include "content/ui/UprightLabel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Transform.h"

void UprightLabel::LateUpdate() {
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
