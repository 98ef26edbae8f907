/*
 * Builds the visible parts of the track props by hanging shared meshes from PropMeshes on the
 * object the caller passes in. The body mesh comes first, then parts that need another material,
 * such as the bolt, brew or light ring, and then an aura or blob shadow where the prop has one.
 * Nothing is kept between calls and nothing already on the object is removed, so each builder
 * should run once per object.
 */
#include "content/art/PropModels.h"

#include "content/art/ArtMaterials.h"
#include "content/art/MeshBuilder.h"
#include "content/art/ModelParts.h"
#include "content/art/PropMeshes.h"
#include "engine/Engine.h"
#include "engine/render/BlobShadow.h"

namespace art {

namespace {

// Adds a new BlobShadow on every call rather than looking for an existing one, so a builder calls
// it at most once.
void Shadow(engine::GameObject& root, float radius, float opacity = 0.4f) {
    auto& shadow = root.AddComponent<engine::BlobShadow>();
    shadow.radius = radius;
    shadow.opacity = opacity;
}

}  // namespace

void PropModels::BuildAsaCoin(engine::GameObject& root) {
    ModelParts::Draw(root, PropMeshes::AsaCoin());
    Shadow(root, 0.35f, 0.3f);
}

void PropModels::BuildCoconut(engine::GameObject& root) {
    ModelParts::Draw(root, PropMeshes::Coconut());
    Shadow(root, 0.35f);
}

void PropModels::BuildArrow(engine::GameObject& root) {
    ModelParts::Draw(root, PropMeshes::Arrow());
    Shadow(root, 0.3f, 0.3f);
}

void PropModels::BuildLightning(engine::GameObject& root) {
    ModelParts::Draw(root, PropMeshes::StormCloud());
    ModelParts::Add(root, "Bolt", {0, 0, 0}, PropMeshes::LightningBolt(), ArtMaterials::Flash());
    // The bolt runs from 0 down to -6.5, so -3.2 puts the glow near its middle, reaching from
    // about -2.1 to -4.3.
    PropMeshes::AddAura(root, {0, -3.2f, 0}, 1.1f, Rgb(255, 240, 160));
}

void PropModels::BuildEvilPot(engine::GameObject& root) {
    ModelParts::Draw(root, PropMeshes::EvilPot());
    ModelParts::Add(root, "Brew", {0, 0, 0}, PropMeshes::EvilPotBrew(), ArtMaterials::Glow());
    Shadow(root, 0.9f, 0.5f);
}

void PropModels::BuildPowerUp(engine::GameObject& root, PowerUpKind kind) {
    // Stays null until a case sets it and is dereferenced after the switch, so a new PowerUpKind
    // needs its own case here.
    const engine::MeshRef* mesh = nullptr;
    glm::vec4 glow = Rgb(255, 235, 140);
    switch (kind) {
        case PowerUpKind::Calabash:
            mesh = &PropMeshes::Calabash();
            glow = Rgb(255, 190, 80);
            break;
        case PowerUpKind::Feather:
            mesh = &PropMeshes::Feather();
            glow = Rgb(120, 220, 255);
            break;
        case PowerUpKind::Fura:
            mesh = &PropMeshes::Fura();
            glow = Rgb(255, 250, 210);
            break;
        case PowerUpKind::GroundnutPeel:
            mesh = &PropMeshes::GroundnutPeel();
            glow = Rgb(240, 210, 150);
            break;
        case PowerUpKind::Kitto:
            mesh = &PropMeshes::Kitto();
            glow = Rgb(255, 215, 80);
            break;
        case PowerUpKind::Broomstick:
            mesh = &PropMeshes::Broomstick();
            glow = Rgb(230, 200, 120);
            break;
        case PowerUpKind::PhoenixFeather:
            mesh = &PropMeshes::PhoenixFeather();
            glow = Rgb(255, 120, 40);
            break;
        case PowerUpKind::DivineBroomstick:
            mesh = &PropMeshes::DivineBroomstick();
            glow = Rgb(255, 240, 150);
            break;
    }
    engine::GameObject& item = ModelParts::Add(root, "Item", {0, 1.0f, 0}, *mesh);
    // Broomsticks are modelled along z. The 90° about y lays them along x, then the 35° about z
    // tilts them: the grip direction +z ends at about (0.82, 0.57, 0), with the bristles at the
    // low end.
    if (kind == PowerUpKind::Broomstick || kind == PowerUpKind::DivineBroomstick) {
        item.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(0, 90, 35))));
        item.transform().setLocalScale(glm::vec3(0.7f));
    }
    PropMeshes::AddAura(root, {0, 1.0f, 0}, 0.5f, glow);
    ModelParts::Add(root, "Ring", {0, 0.03f, 0}, PropMeshes::GlowRing(), ArtMaterials::Aura());
    Shadow(root, 0.45f, 0.3f);
}

void PropModels::BuildObstacle(engine::GameObject& root, ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::Boulder:
            ModelParts::Draw(root, PropMeshes::Boulder());
            Shadow(root, 0.95f, 0.35f);
            break;
        case ObstacleKind::LogBarrier:
            ModelParts::Draw(root, PropMeshes::LogBarrier());
            Shadow(root, 0.9f, 0.3f);
            break;
        // The one obstacle that gets no blob shadow.
        case ObstacleKind::RollBar:
            ModelParts::Draw(root, PropMeshes::RollBar());
            break;
        case ObstacleKind::Cart:
            ModelParts::Draw(root, PropMeshes::Cart());
            Shadow(root, 1.1f, 0.4f);
            break;
    }
}

}  // namespace art
