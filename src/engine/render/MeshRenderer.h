#pragma once

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Draws a mesh with a material at its object's placement, while it is enabled and its object
/// is active.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, MaterialRef material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    /// What is drawn; nothing while null.
    MeshRef mesh;
    /// How it is drawn; a plain lit white while null.
    MaterialRef material;

  protected:
    void Attached() override;
    void Detached() override;
};

}  // namespace engine
