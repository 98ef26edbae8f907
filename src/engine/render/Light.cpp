/*
 * Lists the light for drawing while it is attached and takes its direction from the object's
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

void Light::Attached() {
    RenderRegistry::Add(*this);
}
void Light::Detached() {
    RenderRegistry::Remove(*this);
}

}  // namespace engine
