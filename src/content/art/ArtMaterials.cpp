/*
 * Supplies the shared materials, each made by Make on the first call of its accessor and kept for
 * the rest of the program. Callers get a reference to the same handle, so models using one
 * accessor share one material.
 */
#include "content/art/ArtMaterials.h"

#include <memory>

namespace art {

namespace {

engine::MaterialRef Make(const char* name, engine::Shading shading, glm::vec4 colour, bool fog) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->shading = shading;
    material->colour = colour;
    material->fog = fog;
    return material;
}

}  // namespace

const engine::MaterialRef& ArtMaterials::Lit() {
    static const engine::MaterialRef material =
        Make("lit", engine::Shading::World, glm::vec4(1.0f), true);
    return material;
}

const engine::MaterialRef& ArtMaterials::Glow() {
    static const engine::MaterialRef material =
        Make("glow", engine::Shading::Unlit, glm::vec4(1.0f), true);
    return material;
}

// Differs from Glow only in having fog turned off.
const engine::MaterialRef& ArtMaterials::Flash() {
    static const engine::MaterialRef material =
        Make("flash", engine::Shading::Unlit, glm::vec4(1.0f), false);
    return material;
}

// Uses the same World shading as Lit; only the alpha of 0.78 sets it apart.
const engine::MaterialRef& ArtMaterials::Water() {
    static const engine::MaterialRef material =
        Make("water", engine::Shading::World, glm::vec4(1.0f, 1.0f, 1.0f, 0.78f), true);
    return material;
}

// Glow's settings with alpha cut to 0.2.
const engine::MaterialRef& ArtMaterials::Aura() {
    static const engine::MaterialRef material =
        Make("aura", engine::Shading::Unlit, glm::vec4(1.0f, 1.0f, 1.0f, 0.2f), true);
    return material;
}

}  // namespace art
