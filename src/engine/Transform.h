#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// Hears when a transform's place in the world may have changed (it, or one of its parents, moved).
class TransformListener {
  public:
    /// Called when `moved` changes after its world placement was last read: once when it moves,
    /// and before that at each turn of its own (`turnedInPlace`: its position stays, its rotation
    /// does not).
    virtual void TransformChanged(Transform& moved, bool turnedInPlace) = 0;

  protected:
    ~TransformListener() = default;
};

/// Position, rotation and scale of a game object, relative to its parent. The world placement is
/// kept once worked out, until this transform or one of its parents changes.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    /// The object this transform places.
    GameObject& gameObject() const { return *owner; }

    /// Position in the parent's space.
    glm::vec3 localPosition() const { return localPos; }
    void setLocalPosition(glm::vec3 p);
    /// Rotation in the parent's space.
    glm::quat localRotation() const { return localRot; }
    void setLocalRotation(glm::quat r);
    /// Scale in the parent's space.
    glm::vec3 localScale() const { return localScl; }
    void setLocalScale(glm::vec3 s);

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
    const glm::mat4& localToWorld() const { return world().matrix; }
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

    /// Tells `listener` of every change of this transform's world placement, until removed.
    void AddListener(TransformListener& listener) { listeners.push_back(&listener); }
    void RemoveListener(TransformListener& listener);

  private:
    struct WorldPlacement {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    /// The world placement, worked out again when stale (parents first).
    const WorldPlacement& world() const;
    const glm::mat4& worldToLocal() const;
    /// Marks this transform and its children stale, telling their listeners.
    void Changed(bool turnedInPlace = false);

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScl{1.0f};
    std::vector<TransformListener*> listeners;
    // A stale transform's children are stale too, so marking stops at the first stale one.
    mutable WorldPlacement cached;
    mutable glm::mat4 inverseCached{1.0f};
    mutable bool stale = true;
    mutable bool inverseStale = true;
    // The listeners heard of a move since the placement was last worked out.
    mutable bool moveTold = false;
};

}  // namespace engine
