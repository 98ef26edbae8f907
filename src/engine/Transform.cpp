/*
 * Stores placement relative to the parent and works out world values on demand by walking up the
 * parents, so nothing is cached and moving a parent shows in its descendants at once. World
 * setters convert back into the parent's space before storing. SetParent and Unlink keep both
 * sides of the link, parent pointer and child list, in step.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

glm::mat4 Transform::localToWorld() const {
    // Read right to left: a point is scaled, then rotated, then moved.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) *
                      glm::scale(glm::mat4(1.0f), localScl);
    return parentTransform ? parentTransform->localToWorld() * local : local;
}

glm::vec3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

void Transform::setPosition(glm::vec3 worldPosition) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

void Transform::setRotation(glm::quat worldRotation) {
    localRot = parentTransform ? glm::inverse(parentTransform->rotation()) * worldRotation
                               : worldRotation;
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

glm::vec3 Transform::lossyScale() const {
    return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRot = localRot * glm::quat(glm::radians(eulerDegrees));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // IsChildOf also matches the transform itself, so neither it nor a descendant can become its
    // parent; such a loop would make the walks up the parents endless.
    if (newParent == parentTransform || (newParent && newParent->IsChildOf(*this))) return;
    // World values depend on the old parent, so they are taken before unlinking. Local scale is
    // left alone: scale 1 moved under a parent of scale 2 becomes 2 in the world.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    Unlink();
    parentTransform = newParent;
    if (newParent) newParent->childList.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    owner->RefreshActiveInHierarchy();
}

void Transform::Unlink() {
    if (!parentTransform) return;
    auto& siblings = parentTransform->childList;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return childList[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* child : childList) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // "a/b" looks for "b" under the first child "a" and, when it isn't there, goes on to later
        // siblings also named "a".
        if (Transform* found = child->Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parentTransform) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace engine
