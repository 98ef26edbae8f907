/*
 * Turns a look into a tree of meshed parts that the poser can turn about their joints. The mesh
 * helpers work in the space of their own joint, with the joint at the origin and limbs hanging
 * down -y. Build hangs the results under one another, parents first, since a child needs its
 * parent's object. Beam lengths in the helpers and joint offsets in Build must agree, or gaps open
 * at elbows and knees.
 */
#include "content/art/FigureBuilder.h"

#include "content/art/ArtMaterials.h"
#include "content/art/MeshBuilder.h"
#include "content/art/ModelParts.h"
#include "engine/Engine.h"

namespace art {

namespace {

// Height of the Body joint above the ground before scaling. Down the leg, 1.05 - 0.06 - 0.47 -
// 0.44 leaves the foot joint at 0.08, which the foot mesh fills. Changing a leg offset needs a
// matching change here, or the figure sinks or floats.
constexpr float HIP_HEIGHT = 1.05f;
const glm::vec4 WHITE = Rgb(245, 245, 240);
const glm::vec4 LIPS = Rgb(120, 40, 40);

engine::MeshRef HipsMesh(const FigureLook& look) {
    MeshBuilder mesh(11);
    float g = look.girth;
    mesh.Box({0, 0, 0}, {0.44f * g, 0.24f, 0.27f * g}, look.bottom);
    // The skirt is built up from its hem and is 0.1 taller than skirtLength, so its top overlaps
    // the hip box and the waist stays closed.
    if (look.skirtLength > 0.0f) {
        mesh.Cylinder({0, -look.skirtLength, 0}, 0.36f * g, 0.25f * g, look.skirtLength + 0.1f, 10,
                      look.bottom);
        mesh.Cylinder({0, -look.skirtLength, 0}, 0.365f * g, 0.35f * g, 0.08f, 10, look.accent,
                      false);
    }
    return mesh.Build(look.name + " hips");
}

// Each style but None goes on to the dome and sphere at the end, which cover the scalp. Short is
// those two alone; the others add their own shapes first. None returns before them and leaves the
// head bald.
void Hair(MeshBuilder& mesh, const FigureLook& look) {
    switch (look.hairStyle) {
        case HairStyle::None:
            return;
        case HairStyle::Short:
            break;
        case HairStyle::Puffs:
            mesh.Sphere({-0.19f, 0.44f, -0.03f}, glm::vec3(0.12f), 4, 7, look.hair);
            mesh.Sphere({0.19f, 0.44f, -0.03f}, glm::vec3(0.12f), 4, 7, look.hair);
            break;
        case HairStyle::Ponytail:
            mesh.Beam({0, 0.38f, -0.2f}, {0, 0.02f, -0.4f}, 0.075f, 6, look.hair, 0.03f);
            mesh.Cylinder({0, 0.33f, -0.24f}, 0.06f, 0.06f, 0.05f, 6, look.accent);
            break;
        case HairStyle::LongLoose:
            mesh.TaperedBox({0, -0.45f, -0.12f}, {0.44f, 0.85f, 0.18f}, {0.9f, 1.0f}, look.hair);
            break;
    }
    mesh.Dome({0, 0.3f, -0.015f}, {0.228f, 0.2f, 0.238f}, 3, 9, look.hair);
    mesh.Sphere({0, 0.24f, -0.06f}, {0.215f, 0.2f, 0.19f}, 4, 9, look.hair);
}

void Headwear(MeshBuilder& mesh, const FigureLook& look) {
    switch (look.headwear) {
        case Headwear::None:
            break;
        case Headwear::Gele:
            mesh.Sphere({0, 0.42f, -0.04f}, {0.3f, 0.19f, 0.28f}, 4, 9, look.headwearColour);
            // Shapes between Push and Pop are placed in a tilted local frame, hence the box at the
            // origin. A Push without its Pop would tilt the shapes that follow.
            mesh.Push({0, 0.55f, -0.08f}, {-18, 0, 0});
            mesh.TaperedBox({0, 0, 0}, {0.34f, 0.26f, 0.12f}, {1.9f, 0.5f}, look.headwearColour);
            mesh.Pop();
            mesh.Push({0.2f, 0.5f, 0.02f}, {0, 0, -35});
            mesh.TaperedBox({0, 0, 0}, {0.14f, 0.2f, 0.14f}, {0.4f, 0.4f}, look.headwearAccent);
            mesh.Pop();
            mesh.Cylinder({0, 0.3f, -0.02f}, 0.24f, 0.25f, 0.06f, 9, look.headwearAccent, false);
            break;
        case Headwear::RedCap:
            mesh.Cylinder({0, 0.35f, -0.01f}, 0.215f, 0.2f, 0.2f, 10, look.headwearColour);
            mesh.Cylinder({0, 0.35f, -0.01f}, 0.222f, 0.222f, 0.04f, 10, look.headwearAccent,
                          false);
            break;
        case Headwear::BaseballCap:
            mesh.Dome({0, 0.33f, 0}, {0.232f, 0.17f, 0.242f}, 3, 9, look.headwearColour);
            mesh.Box({0, 0.345f, 0.27f}, {0.3f, 0.03f, 0.2f}, look.headwearColour);
            mesh.Sphere({0, 0.5f, 0}, glm::vec3(0.03f), 2, 5, look.headwearAccent);
            mesh.Box({0, 0.43f, 0.2f}, {0.09f, 0.07f, 0.04f}, look.headwearAccent);
            break;
        case Headwear::Hood:
            mesh.Dome({0, 0.22f, -0.03f}, {0.3f, 0.36f, 0.31f}, 3, 10, look.headwearColour);
            mesh.Push({0, 0.5f, -0.08f}, {-35, 0, 0});
            mesh.Cylinder({0, 0, 0}, 0.12f, 0.0f, 0.35f, 6, look.headwearColour);
            mesh.Pop();
            mesh.TaperedBox({0, -0.12f, -0.2f}, {0.56f, 0.42f, 0.2f}, {1.0f, 1.0f},
                            look.headwearColour);
            break;
        case Headwear::Mask:
            // A carved wooden face with a crest of horns, over a mane of raffia.
            mesh.TaperedBox({0, -0.1f, 0.16f}, {0.4f, 0.7f, 0.12f}, {1.25f, 1.0f},
                            look.headwearColour);
            mesh.Box({0, 0.08f, 0.23f}, {0.26f, 0.05f, 0.04f}, LIPS);
            // Scaling a colour scales its alpha too, so the added vector restores it: 1.0 * 0.8 +
            // 0.2 = 1.0. The result is darker yet still opaque, and the other derived shades use
            // the same sum.
            mesh.Box({0, 0.2f, 0.235f}, {0.06f, 0.14f, 0.05f},
                     look.headwearColour * 0.8f + glm::vec4(0, 0, 0, 0.2f));
            for (float side : {-1.0f, 1.0f}) {
                mesh.Push({side * 0.17f, 0.56f, 0.02f}, {0, 0, -side * 25.0f});
                mesh.Cylinder({0, 0, 0}, 0.06f, 0.0f, 0.38f, 6, look.headwearAccent);
                mesh.Pop();
            }
            mesh.Cylinder({0, -0.15f, -0.04f}, 0.34f, 0.22f, 0.62f, 12, look.hair, false);
            mesh.Cylinder({0, 0.12f, -0.04f}, 0.3f, 0.28f, 0.08f, 12,
                          look.headwearAccent * 0.9f + glm::vec4(0, 0, 0, 0.1f), false);
            break;
    }
}

engine::MeshRef HeadMesh(const FigureLook& look) {
    MeshBuilder mesh(13);
    mesh.Sphere({0, 0.24f, 0}, {0.21f, 0.24f, 0.22f}, 5, 9, look.skin);
    mesh.Sphere({-0.205f, 0.24f, 0}, {0.04f, 0.06f, 0.04f}, 2, 5, look.skin);
    mesh.Sphere({0.205f, 0.24f, 0}, {0.04f, 0.06f, 0.04f}, 2, 5, look.skin);
    if (look.headwear != Headwear::Mask) {
        for (float side : {-1.0f, 1.0f}) {
            // Glowing eyes need a different material, so Build adds them as a separate part;
            // drawing them here too would double them.
            if (!look.glowingEyes) {
                mesh.Sphere({side * 0.078f, 0.265f, 0.19f}, {0.034f, 0.045f, 0.03f}, 3, 6,
                            look.eyes);
                mesh.Sphere({side * 0.078f + 0.012f, 0.28f, 0.214f}, glm::vec3(0.011f), 2, 4,
                            WHITE);
            }
            mesh.Box({side * 0.08f, 0.335f, 0.2f}, {0.08f, 0.018f, 0.02f}, look.hair);
        }
        mesh.TaperedBox({0, 0.18f, 0.215f}, {0.07f, 0.08f, 0.05f}, {0.5f, 0.6f},
                        look.skin * 0.92f + glm::vec4(0, 0, 0, 0.08f));
        mesh.Box({0, 0.13f, 0.2f}, {0.1f, 0.025f, 0.03f}, LIPS);
    }
    if (look.beard) {
        mesh.Sphere({0, 0.04f, 0.11f}, {0.16f, 0.1f, 0.12f}, 3, 8, look.hair);
        mesh.Box({0, 0.155f, 0.205f}, {0.14f, 0.03f, 0.03f}, look.hair);
    }
    Hair(mesh, look);
    Headwear(mesh, look);
    return mesh.Build(look.name + " head");
}

engine::MeshRef EyeGlowMesh(const FigureLook& look) {
    MeshBuilder mesh(17);
    mesh.SetShadeVariation(0.0f);
    // On a mask the eyes move forward from 0.207 to 0.225 and up from 0.265 to 0.3, so that they
    // show on the carving and not inside it.
    float z = look.headwear == Headwear::Mask ? 0.225f : 0.207f;
    float y = look.headwear == Headwear::Mask ? 0.3f : 0.265f;
    for (float side : {-1.0f, 1.0f})
        mesh.Sphere({side * 0.085f, y, z}, {0.04f, 0.03f, 0.02f}, 2, 6, look.eyes);
    return mesh.Build(look.name + " eyes");
}

engine::MeshRef TorsoMesh(const FigureLook& look) {
    MeshBuilder mesh(19);
    float g = look.girth;
    mesh.TaperedBox({0, 0, 0}, {0.42f * g, 0.58f, 0.25f * g}, {1.15f, 1.08f}, look.top);
    mesh.Box({0, 0.34f, 0}, {0.47f * g, 0.07f, 0.28f * g}, look.accent);
    mesh.Box({0, 0.46f, 0.135f * g}, {0.12f, 0.1f, 0.02f}, look.accent);
    mesh.Cylinder({0, 0.55f, 0}, 0.07f, 0.07f, 0.12f, 7, look.skin);
    if (look.robe) {
        // The robe is part of the torso mesh, so it follows the torso and not the legs. The torso
        // joint is at 1.05 + 0.08 = 1.13, so a base at -1.12 puts the hem 0.01 above the ground.
        mesh.Cylinder({0, -1.12f, 0}, 0.5f * g, 0.26f * g, 1.62f, 12, look.top);
        mesh.Cylinder({0, -1.12f, 0}, 0.51f * g, 0.47f * g, 0.12f, 12, look.accent, false);
    }
    return mesh.Build(look.name + " torso");
}

engine::MeshRef UpperArmMesh(const FigureLook& look) {
    MeshBuilder mesh(23);
    mesh.Sphere({0, -0.02f, 0}, glm::vec3(0.09f), 3, 7, look.top);
    mesh.Beam({0, 0, 0}, {0, -0.33f, 0}, 0.078f, 7, look.top, 0.068f);
    return mesh.Build(look.name + " upper arm");
}

engine::MeshRef ForearmMesh(const FigureLook& look) {
    MeshBuilder mesh(29);
    glm::vec4 sleeve = look.longSleeves ? look.top : look.skin;
    // Starting 0.02 above the elbow joint makes the forearm overlap the upper arm, which keeps the
    // elbow closed when it bends.
    mesh.Beam({0, 0.02f, 0}, {0, -0.29f, 0}, 0.066f, 7, sleeve, 0.056f);
    if (look.longSleeves) mesh.Cylinder({0, -0.3f, 0}, 0.068f, 0.068f, 0.04f, 7, look.accent);
    mesh.Sphere({0, -0.36f, 0.01f}, {0.07f, 0.085f, 0.06f}, 3, 6, look.skin);
    return mesh.Build(look.name + " forearm");
}

engine::MeshRef ThighMesh(const FigureLook& look) {
    MeshBuilder mesh(31);
    // The thigh is two beams meeting at -0.26, so that short trousers can end above the knee:
    // cloth above, skin below. Under a skirt or robe the upper beam is skin.
    bool skirt = look.skirtLength > 0.0f || look.robe;
    glm::vec4 upper = skirt ? look.skin : look.bottom;
    glm::vec4 lower = look.longTrousers ? look.bottom : look.skin;
    mesh.Beam({0, 0.02f, 0}, {0, -0.26f, 0}, 0.108f, 7, upper, 0.1f);
    // With long trousers this beam starts at 0.1, the width at which the upper one ends, so the
    // leg runs on without a step. Otherwise it starts at 0.085, and the step reads as a cuff.
    mesh.Beam({0, -0.26f, 0}, {0, -0.47f, 0}, look.longTrousers ? 0.1f : 0.085f, 7, lower, 0.08f);
    return mesh.Build(look.name + " thigh");
}

engine::MeshRef ShinMesh(const FigureLook& look) {
    MeshBuilder mesh(37);
    glm::vec4 colour = look.longTrousers ? look.bottom : look.skin;
    mesh.Beam({0, 0.01f, 0}, {0, -0.43f, 0}, look.longTrousers ? 0.085f : 0.078f, 7, colour, 0.06f);
    return mesh.Build(look.name + " shin");
}

engine::MeshRef FootMesh(const FigureLook& look) {
    MeshBuilder mesh(41);
    mesh.Box({0, -0.03f, 0.05f}, {0.15f, 0.1f, 0.3f}, look.shoes);
    mesh.Box({0, -0.075f, 0.05f}, {0.16f, 0.025f, 0.31f},
             look.shoes * 0.6f + glm::vec4(0, 0, 0, 0.4f));
    return mesh.Build(look.name + " foot");
}

}  // namespace

engine::GameObject& FigureBuilder::Build(engine::GameObject& root, const FigureLook& look) {
    engine::GameObject& model = ModelParts::Joint(root, "Model", {0, 0, 0});
    model.transform().setLocalScale(glm::vec3(look.scale));
    // Body has no mesh. Hips, torso and legs all hang from it, so turning or shifting this one
    // joint moves the whole figure.
    engine::GameObject& body = ModelParts::Joint(model, "Body", {0, HIP_HEIGHT, 0});
    ModelParts::Add(body, "Hips", {0, 0, 0}, HipsMesh(look));
    engine::GameObject& torso = ModelParts::Add(body, "Torso", {0, 0.08f, 0}, TorsoMesh(look));
    engine::GameObject& head = ModelParts::Add(torso, "Head", {0, 0.64f, 0}, HeadMesh(look));
    if (look.glowingEyes)
        ModelParts::Add(head, "Eyes", {0, 0, 0}, EyeGlowMesh(look), ArtMaterials::Glow());
    // The limb meshes are the same for left and right, so each is built once and shared by both
    // sides.
    engine::MeshRef upperArm = UpperArmMesh(look);
    engine::MeshRef forearm = ForearmMesh(look);
    engine::MeshRef thigh = ThighMesh(look);
    engine::MeshRef shin = ShinMesh(look);
    engine::MeshRef foot = FootMesh(look);
    for (float side : {-1.0f, 1.0f}) {
        // Side -1 gives names ending in L at negative x, side 1 gives R at positive x. The poser
        // looks joints up by these names, and one it can't find stays unposed.
        const char* suffix = side < 0.0f ? "L" : "R";
        engine::GameObject& arm = ModelParts::Add(torso, std::string("Arm") + suffix,
                                                  {side * 0.29f * look.girth, 0.52f, 0}, upperArm);
        engine::GameObject& lower =
            ModelParts::Add(arm, std::string("Forearm") + suffix, {0, -0.33f, 0}, forearm);
        // The visible hand belongs to the forearm mesh; this is an empty joint at about the same
        // place, carried along by the arm.
        ModelParts::Joint(lower, std::string("Hand") + suffix, {0, -0.36f, 0.02f});
        engine::GameObject& leg = ModelParts::Add(body, std::string("Leg") + suffix,
                                                  {side * 0.12f * look.girth, -0.06f, 0}, thigh);
        engine::GameObject& shinPart =
            ModelParts::Add(leg, std::string("Shin") + suffix, {0, -0.47f, 0}, shin);
        ModelParts::Add(shinPart, std::string("Foot") + suffix, {0, -0.44f, 0}, foot);
    }
    return model;
}

}  // namespace art
