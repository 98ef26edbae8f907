#pragma once

#include "content/art/FigureLook.h"

namespace engine {
class GameObject;
}

namespace art {

/// Builds a person-shaped model from separate parts (hips, torso, head, upper and lower limbs,
/// feet) as child objects, so that a poser can turn each joint. The joints are named as in
/// `FigureRig`; the model stands on y = 0 and faces +z.
class FigureBuilder {
  public:
    /// Adds the model under `root` (as its child "Model") and returns the model object.
    static engine::GameObject& Build(engine::GameObject& root, const FigureLook& look);
};

}  // namespace art
