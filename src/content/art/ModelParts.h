#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace art {

/// Adds the pieces models are made of: child objects that carry a mesh.
class ModelParts {
  public:
    /// A child object of `parent` at `localPosition`, drawing `mesh` with `material` (lit when
    /// null).
    static engine::GameObject& Add(engine::GameObject& parent, std::string name,
                                   glm::vec3 localPosition, const engine::MeshRef& mesh,
                                   engine::MaterialRef material = nullptr);
    /// An empty child object (a joint to turn the parts under it).
    static engine::GameObject& Joint(engine::GameObject& parent, std::string name,
                                     glm::vec3 localPosition);
    /// Gives `object` a mesh to draw (lit when `material` is null).
    static void Draw(engine::GameObject& object, const engine::MeshRef& mesh,
                     engine::MaterialRef material = nullptr);
};

}  // namespace art
