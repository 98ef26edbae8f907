/*
 * Models the game's props in code from MeshBuilder solids. Each mesh getter builds its mesh on the
 * first call, keeps it in a function-local static and returns the same shared mesh from then on,
 * so changing it would change it for everyone who draws it. Every builder has a fixed seed of its
 * own, which makes the facet shading repeat from run to run. AddAura differs: it builds a new mesh
 * per call and attaches it to an object.
 */
#include "content/art/PropMeshes.h"

#include <cmath>

#include "content/art/ArtMaterials.h"
#include "content/art/MeshBuilder.h"
#include "content/art/ModelParts.h"

namespace art {

namespace {

// These colours are filled in by Rgb calls at program start, so the getters must not run from
// another file's static initialisation.
const glm::vec4 GOLD = Rgb(250, 200, 50);
const glm::vec4 GOLD_DARK = Rgb(205, 145, 30);
const glm::vec4 WOOD = Rgb(125, 80, 45);
const glm::vec4 WOOD_DARK = Rgb(85, 52, 30);
const glm::vec4 STRAW = Rgb(215, 180, 95);
const glm::vec4 CLAY = Rgb(140, 62, 38);
const glm::vec4 CHALK = Rgb(235, 225, 205);

// A flat feather lying along +y: a quill and a vane of tapering slices.
void FeatherShape(MeshBuilder& mesh, glm::vec4 quill, glm::vec4 inner, glm::vec4 outer,
                  float length) {
    // The quill starts a tenth of the length below the origin and thins towards the tip.
    mesh.Beam({0, -0.1f * length, 0}, {0, length, 0}, 0.02f, 4, quill, 0.008f);
    const int slices = 7;
    for (int i = 0; i < slices; ++i) {
        float y0 = length * (0.05f + 0.9f * static_cast<float>(i) / slices);
        float y1 = length * (0.05f + 0.9f * static_cast<float>(i + 1) / slices);
        // The half-width follows a sine that starts at 0.15 of its half wave and ends at its zero.
        // For length 1 it begins near 0.1, swells to 0.22 about two fifths of the way up and
        // closes to a point at the tip.
        float w0 =
            std::sin(3.14159f * (0.15f + 0.85f * static_cast<float>(i) / slices)) * 0.22f * length;
        float w1 = std::sin(3.14159f * (0.15f + 0.85f * static_cast<float>(i + 1) / slices)) *
                   0.22f * length;
        // Dividing by one less than the slice count lets the last slice reach the outer colour in
        // full.
        glm::vec4 colour = Mix(inner, outer, static_cast<float>(i) / (slices - 1));
        for (float side : {-1.0f, 1.0f}) {
            // The outer corners sit 6% of the length higher than the inner ones, so the barbs
            // slant upwards, and the middle is raised by 0.005 in z to form a slight ridge.
            glm::vec3 a{0, y0, 0.005f}, b{side * w0, y0 + 0.06f * length, 0},
                c{side * w1, y1 + 0.06f * length, 0}, d{0, y1, 0.005f};
            mesh.Quad(a, b, c, d, colour);
            // A face points one way only, so the same corners in reverse order make the back of
            // the feather.
            mesh.Quad(d, c, b, a, colour);
        }
    }
}

// Expects `to` to lie further along -z than `from`. The bundle widens in two halves, the second in
// the tip colour.
void Bristles(MeshBuilder& mesh, float from, float to, glm::vec4 colour, glm::vec4 tips) {
    mesh.Beam({0, 0, from}, {0, 0, (from + to) * 0.5f}, 0.09f, 7, colour, 0.2f);
    mesh.Beam({0, 0, (from + to) * 0.5f}, {0, 0, to}, 0.2f, 7, tips, 0.26f);
    for (int i = 0; i < 6; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / 6.0f;
        // The strands reach 0.12 past the end of the bundle, which breaks up its flat edge: with
        // `to` at -1.35 they end at -1.47.
        glm::vec3 spread{std::cos(angle) * 0.22f, std::sin(angle) * 0.22f, to - 0.12f};
        mesh.Beam({spread.x * 0.5f, spread.y * 0.5f, (from + to) * 0.5f}, spread, 0.035f, 3, tips,
                  0.015f);
    }
}

}  // namespace

const engine::MeshRef& PropMeshes::AsaCoin() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(101);
        m.Cylinder({0, -0.05f, 0}, 0.42f, 0.42f, 0.1f, 14, GOLD_DARK);
        // The inner disc is 0.14 thick against 0.1 for the rim, so it stands out by 0.02 on both
        // faces. The coin lies flat, with its axis along y.
        m.Cylinder({0, -0.07f, 0}, 0.33f, 0.33f, 0.14f, 14, GOLD);
        for (float side : {-1.0f, 1.0f}) {
            // A lantern flame stamped on each face.
            m.Push({0, side * 0.07f, 0}, {side < 0 ? 180.0f : 0.0f, 0, 0});
            // The half turn about x for the lower face makes the box grow downwards, out of the
            // coin. Its top shrinks to about 0.03 by 0.05, giving the flame a ridge.
            m.TaperedBox({0, 0, 0.02f}, {0.2f, 0.03f, 0.26f}, {0.15f, 0.2f}, Rgb(255, 235, 120));
            m.Pop();
        }
        return m.Build("ASA coin");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Coconut() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(103);
        // A strong variation roughens the husk; it is lowered again before the eyes so that they
        // stay evenly dark.
        m.SetShadeVariation(0.12f);
        m.Sphere({0, 0, 0}, {0.3f, 0.33f, 0.3f}, 6, 9, Rgb(120, 75, 40));
        m.SetShadeVariation(0.02f);
        // The centres of the three eyes lie just under the husk's curved surface, so only part of
        // each ball shows.
        m.Sphere({-0.08f, 0.17f, 0.22f}, glm::vec3(0.045f), 2, 5, Rgb(45, 28, 18));
        m.Sphere({0.08f, 0.17f, 0.22f}, glm::vec3(0.045f), 2, 5, Rgb(45, 28, 18));
        m.Sphere({0, 0.05f, 0.27f}, glm::vec3(0.045f), 2, 5, Rgb(45, 28, 18));
        return m.Build("coconut");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Arrow() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(107);
        // The shaft runs along z with the point at the -z end and the flights at the +z end.
        m.Beam({0, 0, 0.75f}, {0, 0, -0.6f}, 0.035f, 5, Rgb(150, 105, 60));
        // An end radius of 0 makes the head a cone; it starts 0.02 before the shaft ends, so no
        // gap shows.
        m.Beam({0, 0, -0.58f}, {0, 0, -0.95f}, 0.1f, 4, Rgb(110, 110, 120), 0.0f);
        for (int i = 0; i < 3; ++i) {
            float angle = 6.2831853f * static_cast<float>(i) / 3.0f;
            glm::vec3 out{std::cos(angle) * 0.14f, std::sin(angle) * 0.14f, 0};
            // Each flight starts on the shaft's axis, and its outer edge sits further towards the
            // tail than its root. The three are 120 degrees apart, and each is added in both
            // corner orders to be seen from either side.
            glm::vec3 a{0, 0, 0.42f}, b = out + glm::vec3(0, 0, 0.55f),
                                      c = out + glm::vec3(0, 0, 0.78f), d{0, 0, 0.74f};
            m.Quad(a, b, c, d, Rgb(210, 40, 40));
            m.Quad(d, c, b, a, Rgb(210, 40, 40));
        }
        return m.Build("arrow");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::LightningBolt() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(109);
        m.SetShadeVariation(0.0f);
        // The origin is the top of the bolt and the path runs down to y = -6.5, so the object has
        // to be placed 6.5 above the spot it strikes.
        const glm::vec3 points[] = {
            {0, 0, 0},         {0.35f, -1.1f, 0.1f}, {-0.25f, -2.0f, -0.1f}, {0.4f, -3.2f, 0.05f},
            {-0.2f, -4.3f, 0}, {0.3f, -5.4f, 0.1f},  {0, -6.5f, 0}};
        const glm::vec4 core = Rgb(255, 255, 235);
        const glm::vec4 edge = Rgb(255, 230, 90);
        // Each pair of neighbouring points gives one stretch, six from seven points, with the wide
        // beam enclosing the thin core.
        for (std::size_t i = 0; i + 1 < std::size(points); ++i) {
            m.Beam(points[i], points[i + 1], 0.09f, 5, core, 0.08f);
            m.Beam(points[i], points[i + 1], 0.17f, 5, Mix(edge, core, 0.3f), 0.15f);
        }
        m.Beam(points[1], {0.9f, -1.9f, 0.1f}, 0.07f, 4, edge, 0.02f);
        m.Beam(points[3], {-0.6f, -3.9f, 0}, 0.07f, 4, edge, 0.02f);
        m.Beam(points[5], {0.8f, -6.0f, 0}, 0.06f, 4, edge, 0.02f);
        // The flash lies 0.02 above the lowest point, so it does not share a plane with ground at
        // that height.
        m.Disc({0, -6.48f, 0}, 0.7f, 10, Rgb(255, 240, 160));
        return m.Build("lightning bolt");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::StormCloud() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(113);
        m.SetShadeVariation(0.08f);
        const glm::vec4 cloud = Rgb(70, 70, 90);
        // The three puffs overlap, which joins them into one cloud without extra faces between
        // them.
        m.Sphere({0, 0.2f, 0}, {1.1f, 0.6f, 0.9f}, 4, 8, cloud);
        m.Sphere({-0.9f, 0.05f, 0.1f}, {0.7f, 0.45f, 0.6f}, 4, 7, cloud);
        m.Sphere({0.9f, 0.0f, -0.1f}, {0.75f, 0.45f, 0.6f}, 4, 7, cloud);
        return m.Build("storm cloud");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::EvilPot() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(127);
        // The origin is at the foot. The belly reaches down to y = 0.03, inside the foot ring that
        // runs from 0 to 0.12.
        m.Sphere({0, 0.65f, 0}, {0.72f, 0.62f, 0.72f}, 6, 12, CLAY);
        // No caps: the lower end is sunk in the belly and the upper end goes 0.02 into the rim.
        m.Cylinder({0, 1.1f, 0}, 0.42f, 0.36f, 0.3f, 12, CLAY, false);
        m.Cylinder({0, 1.38f, 0}, 0.46f, 0.5f, 0.1f, 12, Rgb(110, 45, 28));
        m.Cylinder({0, 0.0f, 0}, 0.35f, 0.42f, 0.12f, 12, Rgb(110, 45, 28));
        // Chalk marks and a pair of staring eyes painted on the belly.
        m.Cylinder({0, 0.62f, 0}, 0.735f, 0.735f, 0.06f, 12, CHALK, false);
        // This band narrows because the belly curves inwards above its widest height, 0.65.
        m.Cylinder({0, 0.84f, 0}, 0.69f, 0.66f, 0.04f, 12, CHALK, false);
        for (float side : {-1.0f, 1.0f}) {
            m.Sphere({side * 0.22f, 0.48f, 0.62f}, {0.11f, 0.08f, 0.05f}, 3, 6, CHALK);
            // The pupils reach to z = 0.685 and the whites only to 0.67, so the pupils show in
            // front.
            m.Sphere({side * 0.22f, 0.48f, 0.665f}, {0.045f, 0.045f, 0.02f}, 2, 5, Rgb(20, 10, 10));
        }
        return m.Build("evil pot");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::EvilPotBrew() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(131);
        m.SetShadeVariation(0.0f);
        // Heights here are measured from the pot's own origin, so both meshes belong at the same
        // position; changing the height of the pot's rim means moving these as well.
        m.Disc({0, 1.42f, 0}, 0.43f, 12, Rgb(120, 255, 90));
        m.Sphere({0.1f, 1.5f, 0.05f}, glm::vec3(0.12f), 3, 6, Rgb(160, 255, 120));
        m.Sphere({-0.15f, 1.47f, -0.1f}, glm::vec3(0.09f), 3, 6, Rgb(160, 255, 120));
        // Wisps of green smoke curling up from the brew.
        m.Sphere({0.05f, 1.85f, 0}, {0.16f, 0.12f, 0.16f}, 3, 6, Rgb(110, 220, 90));
        // The wisps get smaller and darker as they rise, from 0.16 wide at the bottom to 0.08 at
        // the top.
        m.Sphere({-0.1f, 2.15f, 0.05f}, {0.12f, 0.09f, 0.12f}, 3, 6, Rgb(90, 200, 80));
        m.Sphere({0.08f, 2.4f, -0.04f}, {0.08f, 0.06f, 0.08f}, 2, 6, Rgb(80, 180, 70));
        return m.Build("evil pot brew");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Calabash() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(137);
        const glm::vec4 gourd = Rgb(225, 150, 55);
        m.Sphere({0, 0, 0}, {0.34f, 0.3f, 0.34f}, 5, 10, gourd);
        m.Sphere({0, 0.36f, 0}, {0.17f, 0.18f, 0.17f}, 4, 8, gourd);
        m.Cylinder({0, 0.5f, 0}, 0.04f, 0.03f, 0.12f, 5, WOOD_DARK);
        // The painted band is only 0.005 wider than the gourd, and has no caps because they would
        // lie inside it.
        m.Cylinder({0, -0.02f, 0}, 0.345f, 0.345f, 0.05f, 10, Rgb(150, 60, 30), false);
        m.Cylinder({0, 0.1f, 0}, 0.32f, 0.3f, 0.04f, 10, Rgb(150, 60, 30), false);
        // "×2" in gold on the front.
        m.Push({0, 0.0f, 0.33f});
        // Two bars turned 45 degrees either way cross to form the "×". These placements are
        // relative to the one pushed just before, and each Pop returns to it.
        m.Push({-0.09f, 0, 0}, {0, 0, 45});
        m.Box({0, 0, 0}, {0.04f, 0.16f, 0.03f}, GOLD);
        m.Pop();
        m.Push({-0.09f, 0, 0}, {0, 0, -45});
        m.Box({0, 0, 0}, {0.04f, 0.16f, 0.03f}, GOLD);
        m.Pop();
        // The "2" is five bars: top, upper right, middle, lower left and bottom. It reads
        // correctly when seen from +z.
        m.Box({0.1f, 0.06f, 0}, {0.11f, 0.035f, 0.03f}, GOLD);
        m.Box({0.14f, 0.03f, 0}, {0.035f, 0.07f, 0.03f}, GOLD);
        m.Box({0.1f, 0.0f, 0}, {0.11f, 0.035f, 0.03f}, GOLD);
        m.Box({0.06f, -0.035f, 0}, {0.035f, 0.07f, 0.03f}, GOLD);
        m.Box({0.1f, -0.07f, 0}, {0.11f, 0.035f, 0.03f}, GOLD);
        m.Pop();
        return m.Build("calabash multiplier");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Feather() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(139);
        // The feather grows upwards from its origin, so it is moved down to sit around the
        // object's centre, then leaned towards +x.
        m.Push({0, -0.35f, 0}, {0, 0, -15});
        FeatherShape(m, Rgb(240, 240, 230), Rgb(40, 170, 200), Rgb(40, 90, 200), 0.9f);
        m.Sphere({0, 0.72f, 0.02f}, {0.08f, 0.1f, 0.02f}, 2, 6, Rgb(30, 40, 90));
        // The gold spot lies 0.01 further forward than the dark one, so it shows on top of it. The
        // pair sits four fifths of the way up the feather.
        m.Sphere({0, 0.72f, 0.03f}, {0.04f, 0.05f, 0.02f}, 2, 6, Rgb(240, 200, 60));
        m.Pop();
        return m.Build("feather magnet");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::PhoenixFeather() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(149);
        // Leans the other way from the magnet feather, towards -x.
        m.Push({0, -0.4f, 0}, {0, 0, 12});
        FeatherShape(m, Rgb(255, 230, 120), Rgb(255, 200, 40), Rgb(230, 50, 20), 1.0f);
        m.Pop();
        return m.Build("phoenix feather");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Fura() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(151);
        // A calabash bowl of fura balls.
        m.Cylinder({0, -0.25f, 0}, 0.22f, 0.42f, 0.28f, 12, Rgb(200, 130, 60));
        // An uncapped band just wider than the bowl's mouth forms the rim and leaves the top open.
        m.Cylinder({0, 0.02f, 0}, 0.43f, 0.43f, 0.04f, 12, Rgb(150, 80, 35), false);
        m.Disc({0, 0.0f, 0}, 0.4f, 12, Rgb(240, 230, 200));
        const glm::vec4 dough = Rgb(235, 215, 170);
        m.Sphere({-0.13f, 0.1f, 0.05f}, glm::vec3(0.14f), 4, 7, dough);
        m.Sphere({0.14f, 0.1f, -0.04f}, glm::vec3(0.14f), 4, 7, dough);
        // The third ball is sunk into the two below it, so the pile has no gap.
        m.Sphere({0.0f, 0.22f, 0.0f}, glm::vec3(0.13f), 4, 7, dough);
        return m.Build("fura energy boost");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::GroundnutPeel() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(157);
        m.SetShadeVariation(0.1f);
        const glm::vec4 shell = Rgb(205, 165, 110);
        // The shell is built upright and then tipped by 70 degrees, which lays it almost on its
        // side.
        m.Push({0, 0, 0}, {0, 0, 70});
        m.Sphere({0, 0.2f, 0}, {0.22f, 0.26f, 0.22f}, 5, 8, shell);
        m.Sphere({0, -0.2f, 0}, {0.21f, 0.25f, 0.21f}, 5, 8, shell);
        // The two lobes overlap here but are only about 0.14 thick at the join, so the ring of
        // 0.17 shows as a waist.
        m.Cylinder({0, -0.02f, 0}, 0.17f, 0.17f, 0.04f, 8, Rgb(175, 135, 85));
        m.Pop();
        return m.Build("groundnut peel");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::PeelBoard() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(163);
        m.SetShadeVariation(0.08f);
        const glm::vec4 shell = Rgb(210, 170, 112);
        // Half a giant shell, two lobes along the track, hollow side up.
        m.Sphere({0, 0.07f, 0.38f}, {0.38f, 0.08f, 0.45f}, 4, 10, shell);
        // The lobes overlap around z = 0, one reaching back to -0.07 and the other forward to
        // 0.06, which makes the board a single piece.
        m.Sphere({0, 0.07f, -0.38f}, {0.36f, 0.08f, 0.44f}, 4, 10, shell);
        m.Disc({0, 0.13f, 0.38f}, 0.34f, 10, Rgb(240, 215, 170));
        m.Disc({0, 0.13f, -0.38f}, 0.32f, 10, Rgb(240, 215, 170));
        return m.Build("groundnut peel board");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Sandal() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(167);
        m.Box({0, -0.06f, 0}, {0.19f, 0.05f, 0.36f}, GOLD_DARK);
        m.Box({0, -0.01f, 0.06f}, {0.18f, 0.04f, 0.05f}, GOLD);
        m.Box({0, -0.01f, -0.06f}, {0.18f, 0.04f, 0.05f}, GOLD);
        for (float side : {-1.0f, 1.0f}) {
            // The wing starts at x = 0.1, just outside the sole, whose half-width is 0.095.
            // Multiplying x by `side` mirrors it, and the two corner orders make it visible from
            // both faces.
            glm::vec3 root{side * 0.1f, 0.0f, -0.08f};
            m.Quad(root, root + glm::vec3(side * 0.2f, 0.12f, -0.05f),
                   root + glm::vec3(side * 0.16f, 0.02f, -0.2f),
                   root + glm::vec3(0, -0.02f, -0.08f), Rgb(255, 250, 235));
            m.Quad(root + glm::vec3(0, -0.02f, -0.08f),
                   root + glm::vec3(side * 0.16f, 0.02f, -0.2f),
                   root + glm::vec3(side * 0.2f, 0.12f, -0.05f), root, Rgb(255, 250, 235));
        }
        return m.Build("kitto sandal");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Kitto() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(173);
        m.Push({-0.14f, 0, 0}, {0, 12, 0});
        // Sandal() is built on this first use if it was not needed before. Append copies its
        // faces, so both feet carry the same shades and later placement of one mesh does not
        // affect the other.
        m.Append(*Sandal());
        m.Pop();
        // The opposite turn points the front ends towards each other, and the small shift up and
        // forward keeps the pair from looking like a plain mirror image.
        m.Push({0.14f, 0.02f, 0.02f}, {0, -12, 0});
        m.Append(*Sandal());
        m.Pop();
        return m.Build("kitto sandals");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Broomstick() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(179);
        m.Beam({0, 0, 1.0f}, {0, 0, -0.45f}, 0.045f, 6, WOOD);
        m.Push({0, 0, -0.45f});
        // The binding spans z = -0.43 to -0.55 and covers both the end of the shaft and the start
        // of the bristles at -0.5.
        m.Beam({0, 0, 0.02f}, {0, 0, -0.1f}, 0.1f, 7, Rgb(190, 40, 40));
        m.Pop();
        Bristles(m, -0.5f, -1.35f, STRAW, Rgb(190, 150, 70));
        return m.Build("broomstick");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::DivineBroomstick() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(181);
        m.Beam({0, 0, 1.05f}, {0, 0, -0.45f}, 0.05f, 6, GOLD);
        m.Sphere({0, 0, 1.08f}, glm::vec3(0.08f), 3, 6, Rgb(120, 230, 255));
        // The binding takes the same stretch of the shaft as on the plain broomstick, and the
        // bristles start exactly where it ends, narrower than it by 0.02.
        m.Beam({0, 0, -0.43f}, {0, 0, -0.55f}, 0.11f, 7, Rgb(255, 255, 240));
        Bristles(m, -0.55f, -1.4f, Rgb(255, 240, 190), GOLD);
        return m.Build("divine broomstick");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::ChaserStick() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(191);
        // The origin is the grip, not the middle: 0.35 of the stick is above it and 1.25 below,
        // thickening towards the knob.
        m.Beam({0, 0.35f, 0}, {0, -1.25f, 0.05f}, 0.05f, 6, WOOD_DARK, 0.07f);
        m.Sphere({0, -1.28f, 0.05f}, glm::vec3(0.12f), 3, 6, WOOD_DARK);
        // The band runs from y = -0.05 to 0.07, around the origin, and is slightly wider than the
        // stick there.
        m.Cylinder({0, -0.05f, 0}, 0.065f, 0.065f, 0.12f, 6, Rgb(200, 30, 30));
        return m.Build("chaser stick");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::WitchBow() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(193);
        const int segments = 6;
        glm::vec3 previous{0, 0.7f, -0.1f};
        for (int i = 1; i <= segments; ++i) {
            float a = -1.1f + 2.2f * static_cast<float>(i) / segments;
            // Dividing by sin(1.1) puts the tips at exactly y = ±0.7. The curve is furthest
            // forward at angle 0, with z = 0.25, and falls back to about 0.06 at the tips.
            glm::vec3 next{0, std::sin(a) * 0.7f / std::sin(1.1f), std::cos(a) * 0.35f - 0.1f};
            // The first beam has to start at the lower tip, angle -1.1; the later ones start where
            // the one before ended.
            if (i == 1) previous = {0, -0.7f, std::cos(-1.1f) * 0.35f - 0.1f};
            m.Beam(previous, next, 0.035f, 5, WOOD_DARK);
            previous = next;
        }
        // The string uses the same z formula as the tips, so the two must be changed together to
        // stay joined.
        m.Beam({0, -0.7f, std::cos(1.1f) * 0.35f - 0.1f}, {0, 0.7f, std::cos(1.1f) * 0.35f - 0.1f},
               0.008f, 3, CHALK);
        return m.Build("witch bow");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Boulder() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(197);
        m.SetShadeVariation(0.1f);
        // All three lumps dip a little below y = 0, so no gap shows under the rock on level
        // ground.
        m.Sphere({0, 0.5f, 0}, {0.75f, 0.6f, 0.6f}, 4, 7, Rgb(125, 115, 105));
        m.Sphere({0.35f, 0.35f, 0.15f}, {0.45f, 0.38f, 0.45f}, 3, 6, Rgb(110, 100, 92));
        m.Sphere({-0.4f, 0.25f, -0.1f}, {0.4f, 0.3f, 0.4f}, 3, 6, Rgb(135, 124, 110));
        return m.Build("boulder");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::LogBarrier() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(199);
        m.Box({-0.6f, 0.22f, 0}, {0.3f, 0.44f, 0.45f}, Rgb(120, 110, 100));
        m.Box({0.6f, 0.22f, 0}, {0.3f, 0.44f, 0.45f}, Rgb(120, 110, 100));
        // The log's underside is at 0.42 and the blocks end at 0.44, so it rests slightly sunk
        // into them. Its top is at 0.82.
        m.Beam({-0.85f, 0.62f, 0}, {0.85f, 0.62f, 0}, 0.2f, 8, WOOD);
        for (float side : {-1.0f, 1.0f}) {
            m.Push({side * 0.86f, 0.62f, 0}, {0, 0, side * 90.0f});
            m.Disc({0, 0, 0}, 0.17f, 8, Rgb(200, 160, 100));
            m.Pop();
        }
        return m.Build("log barrier");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::RollBar() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(211);
        const glm::vec4 bamboo = Rgb(170, 175, 70);
        m.Beam({-0.8f, 0, 0}, {-0.8f, 1.95f, 0}, 0.07f, 6, bamboo);
        m.Beam({0.8f, 0, 0}, {0.8f, 1.95f, 0}, 0.07f, 6, bamboo);
        // With its radius of 0.08 this bar's underside is at 1.37, the lowest thing between the
        // posts and so the clearance below.
        m.Beam({-0.95f, 1.45f, 0}, {0.95f, 1.45f, 0}, 0.08f, 6, bamboo);
        m.Beam({-0.95f, 1.85f, 0}, {0.95f, 1.85f, 0}, 0.06f, 6, bamboo);
        // A hanging cloth with a bright pattern, the height to duck under.
        m.Quad({-0.75f, 1.42f, 0.02f}, {0.75f, 1.42f, 0.02f}, {0.75f, 1.85f, 0.02f},
               {-0.75f, 1.85f, 0.02f}, Rgb(230, 120, 30));
        // The back of the cloth: corners in reverse order to face -z, set 0.02 behind the front.
        m.Quad({-0.75f, 1.85f, 0.0f}, {0.75f, 1.85f, 0.0f}, {0.75f, 1.42f, 0.0f},
               {-0.75f, 1.42f, 0.0f}, Rgb(230, 120, 30));
        for (int i = 0; i < 4; ++i) {
            // The squares are centred at -0.56, -0.185, 0.19 and 0.565, and float just in front of
            // the cloth on its +z face only.
            float x = -0.56f + 0.375f * static_cast<float>(i);
            m.Box({x, 1.63f, 0.035f}, {0.14f, 0.14f, 0.02f}, Rgb(40, 90, 160));
        }
        return m.Build("roll bar");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::Cart() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(223);
        m.Box({0, 0.85f, 0}, {1.3f, 0.5f, 2.2f}, WOOD);
        m.Box({0, 1.15f, 0}, {1.36f, 0.1f, 2.26f}, WOOD_DARK);
        for (float side : {-1.0f, 1.0f}) {
            for (float end : {-0.7f, 0.7f}) {
                // The quarter turn lays the wheel's axis along x. A radius of 0.38 at height 0.38
                // makes the wheel touch the ground at y = 0.
                m.Push({side * 0.7f, 0.38f, end}, {0, 0, side * 90.0f});
                m.Cylinder({0, -0.06f, 0}, 0.38f, 0.38f, 0.12f, 10, WOOD_DARK);
                m.Pop();
            }
        }
        // A load of yams and a pile of tomatoes.
        for (int i = 0; i < 5; ++i) {
            float z = -0.8f + 0.4f * static_cast<float>(i);
            // The thick end, with radius 0.15 at height 1.35, rests on the cart's top edge at 1.2.
            // Each yam is slightly skewed so that the row looks loosely stacked.
            m.Beam({-0.45f, 1.35f, z}, {0.45f, 1.4f, z + 0.05f}, 0.15f, 6, Rgb(130, 90, 55), 0.1f);
        }
        m.Sphere({0.2f, 1.6f, 0.4f}, glm::vec3(0.18f), 3, 6, Rgb(220, 50, 30));
        m.Sphere({-0.2f, 1.6f, 0.1f}, glm::vec3(0.18f), 3, 6, Rgb(225, 60, 35));
        m.Sphere({0.0f, 1.62f, -0.3f}, glm::vec3(0.17f), 3, 6, Rgb(215, 45, 30));
        return m.Build("cart");
    }();
    return mesh;
}

const engine::MeshRef& PropMeshes::GlowRing() {
    static const engine::MeshRef mesh = [] {
        MeshBuilder m(227);
        m.SetShadeVariation(0.0f);
        const int sides = 16;
        for (int i = 0; i < sides; ++i) {
            float a0 = 6.2831853f * static_cast<float>(i) / sides,
                  a1 = 6.2831853f * static_cast<float>(i + 1) / sides;
            glm::vec3 i0{std::cos(a0) * 0.4f, 0, std::sin(a0) * 0.4f},
                i1{std::cos(a1) * 0.4f, 0, std::sin(a1) * 0.4f};
            glm::vec3 o0{std::cos(a0) * 0.55f, 0, std::sin(a0) * 0.55f},
                o1{std::cos(a1) * 0.55f, 0, std::sin(a1) * 0.55f};
            // The corner order makes the ring face up only. It lies flat between radius 0.4 and
            // 0.55, and the last piece closes it against the first.
            m.Quad(i0, i1, o1, o0, Rgb(255, 240, 150));
        }
        return m.Build("glow ring");
    }();
    return mesh;
}

void PropMeshes::AddAura(engine::GameObject& parent, glm::vec3 centre, float radius,
                         glm::vec4 colour) {
    // Radius and colour are baked into the vertices, so the mesh cannot be shared between calls
    // the way the props are; each call costs a new mesh and a new child object.
    MeshBuilder m(229);
    m.SetShadeVariation(0.0f);
    // The sphere is built around its own origin and `centre` becomes the child's position, so
    // scaling the child swells the aura around its middle. The alpha of `colour` passes through
    // unchanged.
    m.Sphere({0, 0, 0}, glm::vec3(radius), 5, 10, colour);
    ModelParts::Add(parent, "Aura", centre, m.Build("aura"), ArtMaterials::Aura());
}

}  // namespace art
