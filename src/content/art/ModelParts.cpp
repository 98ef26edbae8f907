/*
 * Hangs child objects under a parent and gives them meshes. Add is Joint followed by Draw, and
 * returns the new child so that further parts can be hung from it.
 */
#include "content/art/ModelParts.h"

#include "content/art/ArtMaterials.h"
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace art {

engine::GameObject& ModelParts::Joint(engine::GameObject& parent, std::string name,
                                      glm::vec3 localPosition) {
    // Creating the object under the parent's transform first makes the position that follows
    // relative to the parent.
    engine::GameObject& joint = parent.engine().CreateObject(std::move(name), &parent.transform());
    joint.transform().setLocalPosition(localPosition);
    return joint;
}

void ModelParts::Draw(engine::GameObject& object, const engine::MeshRef& mesh,
                      engine::MaterialRef material) {
    // The null test comes before the move, and a null material falls back to the shared lit one.
    object.AddComponent<engine::MeshRenderer>(mesh,
                                              material ? std::move(material) : ArtMaterials::Lit());
}

engine::GameObject& ModelParts::Add(engine::GameObject& parent, std::string name,
                                    glm::vec3 localPosition, const engine::MeshRef& mesh,
                                    engine::MaterialRef material) {
    engine::GameObject& part = Joint(parent, std::move(name), localPosition);
    Draw(part, mesh, std::move(material));
    return part;
}

}  // namespace art
