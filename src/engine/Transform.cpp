/*
 * Keeps the local placement as the source and works out the world placement only when it is read.
 * A setter calls Changed, which marks this transform and its descendants stale and tells
 * listeners; the next read goes through world(), which refreshes the parents first, so a fresh
 * transform has only fresh ancestors. World-space setters convert through the parent and end in
 * the local setters.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

// With an unrotated parent at (10, 0, 0) scaled by 2, a local position of (1, 0, 0) gives (12, 0,
// 0). Rotation and scale are composed apart from the matrix, scale by component, so lossyScale()
// shows no shear.
const Transform::WorldPlacement& Transform::world() const {
    if (!stale) return cached;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) *
                      glm::scale(glm::mat4(1.0f), localScl);
    if (parentTransform) {
        const WorldPlacement& up = parentTransform->world();
        cached.matrix = up.matrix * local;
        cached.position = glm::vec3(up.matrix * glm::vec4(localPos, 1.0f));
        cached.rotation = up.rotation * localRot;
        cached.scale = up.scale * localScl;
    } else {
        cached = WorldPlacement{local, localPos, localRot, localScl};
    }
    stale = false;
    // The placement has now been worked out for a reader, so the next change must reach the
    // listeners again.
    moveTold = false;
    return cached;
}

const glm::mat4& Transform::worldToLocal() const {
    const glm::mat4& matrix = world().matrix;
    if (inverseStale) {
        inverseCached = glm::inverse(matrix);
        inverseStale = false;
    }
    return inverseCached;
}

void Transform::Changed(bool turnedInPlace) {
    // A stale transform's children are stale and told already, so marking stops at the first one.
    if (!stale) {
        stale = true;
        inverseStale = true;
        for (Transform* child : childList) child->Changed();
    }
    if (moveTold) return;
    // A turn leaves this false, so later turns and a move are still reported; after a move,
    // further changes stay silent until world() recomputes. Children are marked with the default
    // argument, because a parent's turn can move them.
    moveTold = !turnedInPlace;
    for (TransformListener* listener : listeners) listener->TransformChanged(*this, turnedInPlace);
}

void Transform::RemoveListener(TransformListener& listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
}

void Transform::setLocalPosition(glm::vec3 p) {
    localPos = p;
    Changed();
}

void Transform::setLocalRotation(glm::quat r) {
    localRot = r;
    Changed(true);
}

void Transform::setLocalScale(glm::vec3 s) {
    localScl = s;
    Changed();
}

glm::vec3 Transform::position() const {
    return world().position;
}

void Transform::setPosition(glm::vec3 worldPosition) {
    setLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(worldPosition)
                                     : worldPosition);
}

glm::quat Transform::rotation() const {
    return world().rotation;
}

void Transform::setRotation(glm::quat worldRotation) {
    // For a parent turned 90 degrees about y, a wanted world turn of 120 degrees about y becomes a
    // local one of 30.
    setLocalRotation(parentTransform ? glm::inverse(parentTransform->rotation()) * worldRotation
                                     : worldRotation);
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

glm::vec3 Transform::lossyScale() const {
    return world().scale;
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    setLocalRotation(localRot * glm::quat(glm::radians(eulerDegrees)));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // IsChildOf counts the transform itself, so neither it nor a descendant can become its parent;
    // such a cycle would make world() recurse without end.
    if (newParent == parentTransform || (newParent && newParent->IsChildOf(*this))) return;
    // Read before unlinking, which changes what the local values are relative to. Scale is not
    // converted, so the world scale may change even when the position stays.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    Unlink();
    parentTransform = newParent;
    if (newParent) newParent->childList.push_back(this);
    Changed();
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
    Changed();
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
        // For "a/b", when the first child named a has no b, the search goes on to the next child
        // named a.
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
