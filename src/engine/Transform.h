#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Position, rotation and scale of a game object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    /// The object this transform places.
    GameObject& gameObject() const { return *owner; }

    /// Position in the parent's space.
    glm::vec3 localPosition() const { return localPos; }
    void setLocalPosition(glm::vec3 p) { localPos = p; }
    /// Rotation in the parent's space.
    glm::quat localRotation() const { return localRot; }
    void setLocalRotation(glm::quat r) { localRot = r; }
    /// Scale in the parent's space.
    glm::vec3 localScale() const { return localScl; }
    void setLocalScale(glm::vec3 s) { localScl = s; }

    /// Position in the world.
    glm::vec3 position() const;
    void setPosition(glm::vec3 worldPosition);
    /// Rotation in the world.
    glm::quat rotation() const;
    void setRotation(glm::quat worldRotation);
    /// World rotation as Euler angles in degrees.
    glm::vec3 eulerAngles() const;
    /// The accumulated scale of this transform and its parents.
    glm::vec3 lossyScale() const;

    /// The object's forward (+z), right (+x) and up (+y) directions in the world.
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Turns by Euler angles in degrees about the object's own axes.
    void Rotate(glm::vec3 eulerDegrees);
    /// Moves by `offset` given in world space.
    void Translate(glm::vec3 offset) { setPosition(position() + offset); }

    /// Local-to-world matrix.
    glm::mat4 localToWorld() const;
    /// Maps a point from this transform's space to the world.
    glm::vec3 TransformPoint(glm::vec3 local) const;
    /// Maps a world point into this transform's space.
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    /// The parent transform, or null at the root.
    Transform* parent() const { return parentTransform; }
    /// Re-parents, keeping the world placement when `worldPositionStays`.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// The children in order of attachment.
    const std::vector<Transform*>& children() const { return childList; }
    int childCount() const { return static_cast<int>(childList.size()); }
    Transform* GetChild(int index) const;
    /// The direct child of that name, or a path "a/b" of children; null when missing.
    Transform* Find(std::string_view name) const;
    /// Leaves the parent without any other change (for an object that is being deleted).
    void Unlink();
    /// True when this transform is `other` or one of its descendants.
    bool IsChildOf(const Transform& other) const;

private:
    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScl{1.0f};
};

}  // namespace engine
