#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// Holds a super-sandal object on the runner's left foot: on creation the object becomes a
/// child of the foot, so it follows the foot.
class KittoAttachToLeft : public engine::Component {
  public:
    /// The runner's left foot (scene data).
    engine::Ref<engine::GameObject> leftFoot;

    /// Moves this object under the foot.
    void Awake() override;
};
