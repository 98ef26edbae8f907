/*
 * Builds the Zuruzare, the witch and the monkey under a root object supplied by the caller. The
 * first two are described by a FigureLook and made by FigureBuilder, after which extra parts are
 * hung on joints found by path; the monkey is assembled here joint by joint. Extras must come
 * after FigureBuilder::Build, since the joints they hang on do not exist before it. Each builder
 * ends with Prepare, which adds what the figure needs to be animated and to cast its shadow.
 */
#include "content/art/CreatureModels.h"

#include "content/art/FigureBuilder.h"
#include "content/art/FigurePoser.h"
#include "content/art/FigureRig.h"
#include "content/art/MeshBuilder.h"
#include "content/art/ModelParts.h"
#include "content/art/PropMeshes.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/render/BlobShadow.h"

namespace art {

namespace {

// Gives null when the path is not found, and callers then leave that extra out instead of failing.
engine::GameObject* Part(engine::GameObject& root, const char* path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

void Prepare(engine::GameObject& root, FigurePoser::Style style, float shadowRadius) {
    // An Animator already on the root is kept. The poser and the shadow are added without such a
    // check, so a root should be prepared only once.
    if (!root.GetComponent<engine::Animator>()) root.AddComponent<engine::Animator>();
    root.AddComponent<FigurePoser>().style = style;
    root.AddComponent<engine::BlobShadow>().radius = shadowRadius;
}

// Strands of raffia hanging from a ring, as one mesh.
engine::MeshRef RaffiaSkirt(float top, float bottom, float topRadius, float bottomRadius,
                            const char* name) {
    MeshBuilder m(331);
    m.SetShadeVariation(0.12f);
    const int strands = 22;
    for (int i = 0; i < strands; ++i) {
        // Spreads the 22 strands evenly round the ring, about 16.4 degrees apart.
        float angle = 6.2831853f * static_cast<float>(i) / strands;
        glm::vec3 from{std::cos(angle) * topRadius, top, std::sin(angle) * topRadius};
        glm::vec3 to{std::cos(angle) * bottomRadius, bottom, std::sin(angle) * bottomRadius};
        m.Beam(from, to, 0.07f, 3, i % 2 ? Rgb(205, 170, 85) : Rgb(180, 140, 65), 0.04f);
    }
    // An inner cone just inside the strands closes the gaps between them. For the hip skirt it
    // starts at y -0.65, stands 0.75 high and narrows from radius 0.494 to 0.304.
    m.Cylinder({0, bottom + 0.1f, 0}, bottomRadius * 0.95f, topRadius * 0.95f, top - bottom - 0.1f,
               12, Rgb(160, 120, 55), false);
    return m.Build(name);
}

}  // namespace

void CreatureModels::BuildZuruzare(engine::GameObject& root) {
    FigureLook look;
    look.name = "Zuruzare";
    look.skin = Rgb(60, 35, 25);
    look.hair = Rgb(200, 165, 80);
    look.top = Rgb(150, 25, 30);
    look.accent = Rgb(240, 200, 60);
    look.bottom = Rgb(60, 20, 25);
    look.shoes = Rgb(40, 25, 20);
    look.eyes = Rgb(255, 235, 120);
    look.headwear = Headwear::Mask;
    look.headwearColour = Rgb(55, 35, 25);
    look.headwearAccent = Rgb(235, 225, 200);
    look.hairStyle = HairStyle::None;
    look.glowingEyes = true;
    look.longSleeves = true;
    look.longTrousers = true;
    look.scale = 1.18f;
    look.girth = 1.15f;
    FigureBuilder::Build(root, look);
    // Hung on the hips joint, so the skirt moves with the hips.
    if (engine::GameObject* hips = Part(root, FigureRig::HIPS)) {
        ModelParts::Add(*hips, "Raffia", {0, 0, 0},
                        RaffiaSkirt(0.1f, -0.75f, 0.32f, 0.52f, "raffia skirt"));
    }
    // Both sleeves reuse the skirt shape with smaller radii, parented to the arms so that they
    // swing along.
    for (const char* arm : {FigureRig::ARM_LEFT, FigureRig::ARM_RIGHT}) {
        if (engine::GameObject* upper = Part(root, arm)) {
            ModelParts::Add(*upper, "Fringe", {0, 0, 0},
                            RaffiaSkirt(0.05f, -0.3f, 0.1f, 0.17f, "raffia sleeve"));
        }
    }
    if (engine::GameObject* hand = Part(root, FigureRig::HAND_RIGHT)) {
        // Add returns the new part, so the 80 degree tilt applies to the stick alone and not to
        // the hand.
        ModelParts::Add(*hand, "Stick", {0, 0, 0}, PropMeshes::ChaserStick())
            .transform()
            .setLocalRotation(glm::quat(glm::radians(glm::vec3(80, 0, 0))));
    }
    Prepare(root, FigurePoser::Style::Zuruzare, 0.8f);
}

void CreatureModels::BuildWitch(engine::GameObject& root) {
    FigureLook look;
    look.name = "Witch";
    look.skin = Rgb(120, 100, 80);
    look.hair = Rgb(185, 185, 180);
    look.top = Rgb(55, 25, 70);
    look.accent = Rgb(140, 30, 40);
    look.bottom = Rgb(45, 20, 55);
    look.shoes = Rgb(30, 20, 30);
    look.eyes = Rgb(255, 40, 30);
    look.headwear = Headwear::Hood;
    look.headwearColour = Rgb(45, 20, 60);
    look.hairStyle = HairStyle::LongLoose;
    look.glowingEyes = true;
    look.longSleeves = true;
    look.robe = true;
    look.scale = 1.08f;
    FigureBuilder::Build(root, look);
    // The bow goes in the left hand, unlike the Zuruzare's stick, which is in the right.
    if (engine::GameObject* hand = Part(root, FigureRig::HAND_LEFT)) {
        ModelParts::Add(*hand, "Bow", {0, -0.02f, 0.05f}, PropMeshes::WitchBow())
            .transform()
            .setLocalRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
    }
    if (engine::GameObject* torso = Part(root, FigureRig::TORSO)) {
        // A necklace of charms and a red glow at the heart of her magic.
        MeshBuilder m(337);
        // Seven beads sweep from -1.2 to 1.2 radians, so the string sags in the middle: the centre
        // bead is at y 0.44 and the outer two are at about 0.52.
        for (int i = 0; i < 7; ++i) {
            float a = -1.2f + 2.4f * static_cast<float>(i) / 6.0f;
            m.Sphere({std::sin(a) * 0.2f, 0.5f - std::cos(a) * 0.12f + 0.06f, 0.15f},
                     glm::vec3(0.035f), 2, 5, Rgb(230, 220, 190));
        }
        ModelParts::Add(*torso, "Charms", {0, 0, 0}, m.Build("witch charms"));
    }
    Prepare(root, FigurePoser::Style::Witch, 0.7f);
}

// Head and arms hang from the torso part, while legs and tail hang from the body joint. Turning
// the torso therefore carries the head and arms but leaves the legs and tail in place.
void CreatureModels::BuildMonkey(engine::GameObject& root) {
    const glm::vec4 fur = Rgb(120, 80, 45);
    const glm::vec4 furDark = Rgb(90, 58, 32);
    const glm::vec4 face = Rgb(225, 180, 140);
    engine::GameObject& model = ModelParts::Joint(root, "Model", {0, 0, 0});
    engine::GameObject& body = ModelParts::Joint(model, "Body", {0, 0.6f, 0});
    MeshBuilder torso(401);
    torso.Sphere({0, 0.05f, 0}, {0.3f, 0.28f, 0.44f}, 5, 9, fur);
    torso.Sphere({0, -0.02f, 0.1f}, {0.18f, 0.16f, 0.25f}, 3, 7, Rgb(170, 125, 85));
    engine::GameObject& torsoPart =
        ModelParts::Add(body, "Torso", {0, 0, 0}, torso.Build("monkey torso"));
    MeshBuilder headMesh(409);
    headMesh.Sphere({0, 0.05f, 0.05f}, {0.24f, 0.22f, 0.22f}, 5, 8, fur);
    headMesh.Sphere({0, 0.02f, 0.17f}, {0.14f, 0.12f, 0.09f}, 4, 7, face);
    headMesh.Sphere({0, -0.04f, 0.23f}, {0.08f, 0.06f, 0.05f}, 3, 6, face);
    // Mirrors an ear and an eye to either side of the head.
    for (float side : {-1.0f, 1.0f}) {
        headMesh.Sphere({side * 0.2f, 0.08f, 0.02f}, {0.06f, 0.08f, 0.04f}, 3, 6, face);
        headMesh.Sphere({side * 0.06f, 0.08f, 0.245f}, glm::vec3(0.032f), 2, 5, Rgb(20, 12, 8));
    }
    headMesh.Box({0, -0.07f, 0.27f}, {0.08f, 0.015f, 0.02f}, Rgb(60, 25, 20));
    ModelParts::Add(torsoPart, "Head", {0, 0.22f, 0.42f}, headMesh.Build("monkey head"));
    MeshBuilder arm(419);
    arm.Sphere({0, -0.02f, 0}, glm::vec3(0.1f), 3, 6, fur);
    arm.Beam({0, 0, 0}, {0, -0.3f, 0.02f}, 0.09f, 6, fur, 0.075f);
    MeshBuilder forearm(421);
    forearm.Beam({0, 0, 0}, {0, -0.28f, 0}, 0.075f, 6, furDark, 0.06f);
    forearm.Sphere({0, -0.3f, 0.04f}, {0.075f, 0.05f, 0.09f}, 2, 6, face);
    // Built once and used for all four limbs; the legs are the arm meshes placed further back.
    engine::MeshRef armMesh = arm.Build("monkey arm");
    engine::MeshRef forearmMesh = forearm.Build("monkey forearm");
    for (float side : {-1.0f, 1.0f}) {
        const char* suffix = side < 0.0f ? "L" : "R";
        engine::GameObject& upper = ModelParts::Add(torsoPart, std::string("Arm") + suffix,
                                                    {side * 0.18f, 0.0f, 0.28f}, armMesh);
        // The offset equals the end point of the upper arm's beam, so the joint sits exactly at
        // the elbow and bending it opens no gap.
        ModelParts::Add(upper, std::string("Forearm") + suffix, {0, -0.3f, 0.02f}, forearmMesh);
        engine::GameObject& leg = ModelParts::Add(body, std::string("Leg") + suffix,
                                                  {side * 0.17f, 0.0f, -0.28f}, armMesh);
        ModelParts::Add(leg, std::string("Shin") + suffix, {0, -0.3f, 0.02f}, forearmMesh);
    }
    MeshBuilder tailMesh(431);
    glm::vec3 previous{0, 0, 0};
    // Draws the tail as six beams, each starting where the last one ended so the chain has no
    // breaks.
    for (int i = 1; i <= 6; ++i) {
        float t = static_cast<float>(i) / 6.0f;
        glm::vec3 next{0, t * 0.55f + std::sin(t * 3.0f) * 0.1f, -t * 0.45f - t * t * 0.1f};
        // Past t = 0.7 the tail curls forward again: z is about -0.34 at t = 0.67 but -0.31 at the
        // tip.
        next.z += t > 0.7f ? (t - 0.7f) * 0.8f : 0.0f;
        // Thins the tail towards its end, down to a radius of 0.02 for the last beam.
        tailMesh.Beam(previous, next, 0.04f * (1.0f - t * 0.5f), 5, furDark);
        previous = next;
    }
    engine::GameObject& tail =
        ModelParts::Add(body, "Tail", {0, 0.08f, -0.4f}, tailMesh.Build("monkey tail"));
    (void)tail;
    Prepare(root, FigurePoser::Style::Monkey, 0.5f);
}

}  // namespace art
