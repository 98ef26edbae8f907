#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// Holds a super-sandal object on the runner's right foot: on creation the object becomes a
/// child of the foot, so it follows the foot.
class KittoAttachToRight : public engine::Component {
  public:
    /// The runner's right foot (scene data).
    engine::Ref<engine::GameObject> rightFoot;

    /// Moves this object under the foot.
    void Awake() override;
};
