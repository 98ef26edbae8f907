/*
 * Builds the scenery of track tiles and bridges as a few merged meshes and hangs them on a tile
 * object as children. A tile's region and variant seed a random sequence, and the ground and then
 * the roadside draw from it in a fixed order, so the same inputs give the same layout. Shapes are
 * added to mesh builders in tile space, with z running from 0 to the length and x = 0 on the
 * middle of the track, and glow or water goes to separate builders because it needs its own
 * material. Finished parts stay in static maps, so later tiles with the same key reuse the meshes.
 */
#include "content/art/TrackScenery.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "content/art/ArtMaterials.h"
#include "content/art/MeshBuilder.h"
#include "content/art/ModelParts.h"
#include "content/art/RegionLook.h"
#include "content/art/RegionSkyChange.h"
#include "engine/Engine.h"

namespace art {

namespace {

// Tiles and bridge share this width, so their outer edges line up. It also has to hold the
// farthest hills: one centred 40 out at scale 1.3 reaches 40 + 9 × 1.3 = 51.7.
constexpr float GROUND_HALF_WIDTH = 60.0f;
// The rhythm of lanterns runs on unbroken from one tile to the next only when the tile length is a
// multiple of this.
constexpr float LANTERN_SPACING = 10.0f;

// Deterministic draws for the layouts, so a tile variant always looks the same.
class Dice {
  public:
    // Unsigned arithmetic wraps by definition, so any seed is valid and the sequence is the same
    // on every platform.
    explicit Dice(std::uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    // Gives a value from 0 up to but not including 1. The low 8 bits are dropped, and the 24 that
    // remain fit a float exactly, so rounding can't bring the result up to 1. ZincHouse relies on
    // that for its array index.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    // Takes exactly one draw. Adding, removing or reordering draws anywhere changes everything
    // laid out after that point.
    float Between(float low, float high) { return low + (high - low) * Next(); }

  private:
    std::uint32_t state;
};

// Stacks flat layers at slightly different heights so that they don't flicker against each other:
// fields at -0.03, patches at -0.02, track at 0 and lane lines at 0.005. It uses 40 draws (10
// patches of 4) before the roadside gets its first, so another patch count would move the houses
// and trees too.
void Ground(MeshBuilder& m, const RegionLook& look, float length, Dice& dice) {
    // With variation on, the two fields, and those of neighbouring tiles, would get different
    // shades and show a seam.
    m.SetShadeVariation(0.0f);
    // Two fields either side of the track rather than one under it: no pixel is drawn twice there.
    const float edge = TrackScenery::TRACK_HALF_WIDTH;
    // Corners go near left, far left, far right, near right, which makes the face look up. The
    // other flat quads on the ground keep this order.
    m.Quad({-GROUND_HALF_WIDTH, -0.03f, 0}, {-GROUND_HALF_WIDTH, -0.03f, length},
           {-edge, -0.03f, length}, {-edge, -0.03f, 0}, look.ground);
    m.Quad({edge, -0.03f, 0}, {edge, -0.03f, length}, {GROUND_HALF_WIDTH, -0.03f, length},
           {GROUND_HALF_WIDTH, -0.03f, 0}, look.ground);
    m.SetShadeVariation(0.06f);
    for (int i = 0; i < 10; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        // A patch may reach under the track (x = 4 with w = 4.5 starts at -0.5), where the higher
        // track surface hides it. It may also run up to 3 past either end of the tile.
        float x = side * dice.Between(4.0f, 30.0f), z = dice.Between(2.0f, length - 2.0f);
        float w = dice.Between(1.5f, 4.5f), d = dice.Between(1.5f, 5.0f);
        m.Quad({x - w, -0.02f, z - d}, {x - w, -0.02f, z + d}, {x + w, -0.02f, z + d},
               {x + w, -0.02f, z - d}, look.groundPatch);
    }
    m.SetShadeVariation(0.0f);
    const float h = TrackScenery::TRACK_HALF_WIDTH;
    m.Quad({-h, 0.0f, 0}, {-h, 0.0f, length}, {h, 0.0f, length}, {h, 0.0f, 0}, look.track);
    for (float side : {-1.0f, 1.0f}) {
        // The kerb's inner face lies exactly on the track's edge, and it spans y from -0.02 to
        // 0.14, so no gap shows beneath it.
        m.Box({side * (h + 0.12f), 0.06f, length * 0.5f}, {0.24f, 0.16f, length}, look.trackEdge);
        // Dashed lines between the lanes.
        for (float z = 0.5f; z < length; z += 3.0f) {
            float x = side * 0.8f;
            // The lines at x = ±0.8 bound the middle lane of 1.6. Dashes of 1.6 with gaps of 1.4
            // repeat every 3, so the pattern meets the next tile's evenly when the length is a
            // multiple of 3.
            m.Quad({x - 0.05f, 0.005f, z}, {x - 0.05f, 0.005f, z + 1.6f},
                   {x + 0.05f, 0.005f, z + 1.6f}, {x + 0.05f, 0.005f, z}, look.laneLine);
        }
    }
    // Back to the builder's default, which the roadside shapes added next count on.
    m.SetShadeVariation(0.035f);
}

// Places pairs of lanterns from `offset` on, stopping before `length`. Posts go to `m` and the
// lights to `flames`, since the two are drawn with different materials. It takes no draws, so it
// can change without disturbing the layout.
void Lanterns(MeshBuilder& m, MeshBuilder& flames, float length, float offset) {
    for (float z = offset; z < length; z += LANTERN_SPACING) {
        for (float side : {-1.0f, 1.0f}) {
            float x = side * 3.4f;
            m.Beam({x, 0, z}, {x, 2.6f, z}, 0.07f, 5, Rgb(70, 45, 30));
            // Subtracting `side` points the arm at the track on both sides: the post at 3.4 holds
            // its lamp at 2.85.
            m.Beam({x, 2.5f, z}, {x - side * 0.55f, 2.5f, z}, 0.05f, 4, Rgb(70, 45, 30));
            glm::vec3 lamp{x - side * 0.55f, 2.2f, z};
            m.Cylinder(lamp + glm::vec3(0, 0.22f, 0), 0.16f, 0.05f, 0.12f, 6, Rgb(50, 40, 35));
            m.Cylinder(lamp - glm::vec3(0, 0.04f, 0), 0.14f, 0.14f, 0.05f, 6, Rgb(50, 40, 35));
            flames.Cylinder(lamp, 0.13f, 0.13f, 0.22f, 6, Rgb(255, 200, 90));
            flames.Sphere(lamp + glm::vec3(0, 0.1f, 0), glm::vec3(0.07f, 0.09f, 0.07f), 2, 5,
                          Rgb(255, 245, 200));
        }
    }
}

void RoundHut(MeshBuilder& m, glm::vec3 at, float size, Dice& dice) {
    glm::vec4 wall = Mix(Rgb(196, 124, 74), Rgb(170, 100, 60), dice.Next());
    m.Cylinder(at, 1.6f * size, 1.5f * size, 1.9f * size, 9, wall);
    // The cone starts 0.1 × size below the top of the wall, so no slit opens between wall and
    // roof.
    m.Cylinder(at + glm::vec3(0, 1.8f * size, 0), 2.1f * size, 0.0f, 1.8f * size, 9,
               Rgb(176, 146, 76));
    m.Cylinder(at + glm::vec3(0, 1.75f * size, 0), 2.15f * size, 2.1f * size, 0.12f, 9,
               Rgb(150, 120, 60), false);
    // Turns the door towards the track: a hut at negative x faces +x, and the others face -x. The
    // houses below use the same rule.
    float facing = at.x < 0 ? 1.0f : -1.0f;
    m.Box(at + glm::vec3(facing * 1.48f * size, 0.6f * size, 0), {0.1f, 1.2f * size, 0.7f * size},
          Rgb(60, 40, 30));
}

void Baobab(MeshBuilder& m, glm::vec3 at, float size) {
    const glm::vec4 bark = Rgb(140, 118, 100);
    m.Cylinder(at, 1.0f * size, 0.7f * size, 3.8f * size, 8, bark);
    // Slightly below the trunk's top at 3.8, so the branches start inside the wood.
    glm::vec3 top = at + glm::vec3(0, 3.7f * size, 0);
    const glm::vec3 branches[] = {{1.8f, 1.2f, 0.3f},
                                  {-1.6f, 1.4f, -0.4f},
                                  {0.3f, 1.7f, 1.5f},
                                  {-0.4f, 1.3f, -1.6f},
                                  {0.0f, 1.9f, 0.0f}};
    for (glm::vec3 b : branches) {
        m.Beam(top, top + b * size, 0.3f * size, 5, bark, 0.12f * size);
        m.Sphere(top + b * size + glm::vec3(0, 0.2f, 0), glm::vec3(0.75f, 0.5f, 0.75f) * size, 3, 6,
                 Rgb(96, 112, 52));
    }
}

void Acacia(MeshBuilder& m, glm::vec3 at, float size) {
    const glm::vec4 bark = Rgb(90, 66, 48);
    // The trunk leans, and both forks start at its end point (0.3, 2.8). Moving one of the three
    // beams means moving the others.
    m.Beam(at, at + glm::vec3(0.3f, 2.8f, 0) * size, 0.16f * size, 5, bark, 0.1f * size);
    m.Beam(at + glm::vec3(0.3f, 2.8f, 0) * size, at + glm::vec3(-0.8f, 3.5f, 0.3f) * size,
           0.1f * size, 4, bark);
    m.Beam(at + glm::vec3(0.3f, 2.8f, 0) * size, at + glm::vec3(1.3f, 3.4f, -0.2f) * size,
           0.1f * size, 4, bark);
    m.Sphere(at + glm::vec3(0.2f, 3.7f, 0) * size, glm::vec3(2.6f, 0.45f, 2.2f) * size, 3, 9,
             Rgb(110, 124, 56));
}

// Raises the shade variation for rough facets and then sets the default, not the caller's earlier
// value. The spheres reach below the ground, so the rock looks bedded in.
void Rock(MeshBuilder& m, glm::vec3 at, float size, glm::vec4 colour) {
    m.SetShadeVariation(0.1f);
    m.Sphere(at + glm::vec3(0, 0.3f * size, 0), glm::vec3(1.0f, 0.65f, 0.85f) * size, 3, 6, colour);
    // Scaling the colour also scales its alpha, so the added term restores it: 1 × 0.9 + 0.1 = 1.
    // Other darkened colours here do the same with their own factor.
    m.Sphere(at + glm::vec3(0.6f, 0.2f, 0.3f) * size, glm::vec3(0.55f, 0.4f, 0.5f) * size, 3, 5,
             colour * 0.9f + glm::vec4(0, 0, 0, 0.1f));
    m.SetShadeVariation(0.035f);
}

void GrassTuft(MeshBuilder& m, glm::vec3 at, glm::vec4 colour) {
    // Three open cones about 120 degrees apart (2.1 radians) around the centre.
    for (int i = 0; i < 3; ++i) {
        float a = static_cast<float>(i) * 2.1f;
        m.Cylinder(at + glm::vec3(std::cos(a) * 0.15f, 0, std::sin(a) * 0.15f), 0.12f, 0.0f, 0.6f,
                   3, colour, false);
    }
}

void ZincHouse(MeshBuilder& m, glm::vec3 at, float size, Dice& dice) {
    const glm::vec4 walls[] = {Rgb(235, 225, 200), Rgb(150, 200, 215), Rgb(235, 175, 165),
                               Rgb(230, 210, 120)};
    // The draw is below 1, so the product stays below 3.99 and the index is 0 to 3.
    glm::vec4 wall = walls[static_cast<int>(dice.Next() * 3.99f)];
    // `w` and `d` are half extents, while `h` is the full height.
    float w = 2.2f * size, d = 2.8f * size, h = 2.3f * size;
    m.Box(at + glm::vec3(0, h * 0.5f, 0), {w * 2.0f, h, d * 2.0f}, wall);
    // A pitched roof of corrugated zinc, rusted in places.
    glm::vec4 zinc = Mix(Rgb(175, 180, 185), Rgb(160, 100, 70), dice.Next() * 0.5f);
    // Ridge and eaves overhang the walls by fixed amounts that don't grow with `size`. At size 1
    // the walls end at x = ±2.2 and z = ±2.8, the eaves at ±2.6 and ±3.1, and the ridge is 3.6
    // high.
    glm::vec3 ridgeA = at + glm::vec3(0, h + 1.3f * size, -d - 0.3f),
              ridgeB = at + glm::vec3(0, h + 1.3f * size, d + 0.3f);
    glm::vec3 leftA = at + glm::vec3(-w - 0.4f, h - 0.1f, -d - 0.3f),
              leftB = at + glm::vec3(-w - 0.4f, h - 0.1f, d + 0.3f);
    glm::vec3 rightA = at + glm::vec3(w + 0.4f, h - 0.1f, -d - 0.3f),
              rightB = at + glm::vec3(w + 0.4f, h - 0.1f, d + 0.3f);
    m.Quad(leftA, leftB, ridgeB, ridgeA, zinc);
    // Starts from the far end, the reverse of the left slope, so that this face also looks
    // outwards.
    m.Quad(rightB, rightA, ridgeA, ridgeB, zinc * 0.93f + glm::vec4(0, 0, 0, 0.07f));
    // The offsets undo the overhang, so the gable stands flush with the end wall; its base, 0.1
    // below the wall's top, leaves no gap.
    m.Triangle(leftA + glm::vec3(0.4f, 0, 0.3f), ridgeA + glm::vec3(0, 0, 0.3f),
               rightA + glm::vec3(-0.4f, 0, 0.3f), wall);
    m.Triangle(rightB + glm::vec3(-0.4f, 0, -0.3f), ridgeB + glm::vec3(0, 0, -0.3f),
               leftB + glm::vec3(0.4f, 0, -0.3f), wall);
    float facing = at.x < 0 ? 1.0f : -1.0f;
    m.Box(at + glm::vec3(facing * w, 0.75f, 0), {0.08f, 1.5f, 0.8f}, Rgb(110, 70, 45));
    for (float z : {-d * 0.55f, d * 0.55f})
        m.Box(at + glm::vec3(facing * w, 1.4f, z), {0.08f, 0.6f, 0.7f}, Rgb(60, 90, 110));
}

void Palm(MeshBuilder& m, glm::vec3 at, float size, Dice& dice) {
    const glm::vec4 trunk = Rgb(130, 100, 70);
    float lean = dice.Between(-0.6f, 0.6f);
    glm::vec3 previous = at;
    glm::vec3 top = at;
    for (int i = 1; i <= 5; ++i) {
        float t = static_cast<float>(i) / 5.0f;
        // The sideways shift grows with t², so the trunk rises straight and bends more towards the
        // crown. After the last step `top` is where the fronds are attached.
        top = at + glm::vec3(lean * t * t * 1.5f, 5.5f * t, 0) * size;
        m.Beam(previous, top, (0.22f - 0.05f * t) * size, 6,
               i % 2 ? trunk : trunk * 0.9f + glm::vec4(0, 0, 0, 0.1f));
        previous = top;
    }
    for (int i = 0; i < 7; ++i) {
        // Reuses `lean` as a starting angle, which turns the crown differently from palm to palm
        // without another draw.
        float a = 6.2831853f * static_cast<float>(i) / 7.0f + lean;
        glm::vec3 out{std::cos(a), 0, std::sin(a)};
        glm::vec3 mid = top + (out * 1.4f + glm::vec3(0, 0.45f, 0)) * size;
        glm::vec3 tip = top + (out * 2.6f + glm::vec3(0, -0.7f, 0)) * size;
        // `out` is horizontal, so its cross product with the up axis is never zero and can be
        // normalized.
        glm::vec3 side = glm::normalize(glm::cross(out, glm::vec3(0, 1, 0))) * 0.35f * size;
        glm::vec4 frond = Rgb(50, 120, 50);
        m.Quad(top, mid + side, tip, mid - side, frond);
        // The same frond with its corners in reverse order, so it can be seen from below, in a
        // darker shade.
        m.Quad(mid - side, tip, mid + side, top, frond * 0.85f + glm::vec4(0, 0, 0, 0.15f));
    }
    m.Sphere(top + glm::vec3(0, -0.2f, 0), glm::vec3(0.3f) * size, 2, 5, Rgb(90, 70, 40));
}

void Bush(MeshBuilder& m, glm::vec3 at, float size, glm::vec4 colour) {
    m.Sphere(at + glm::vec3(0, 0.5f, 0) * size, glm::vec3(1.0f, 0.7f, 0.9f) * size, 3, 7, colour);
    m.Sphere(at + glm::vec3(0.7f, 0.35f, 0.2f) * size, glm::vec3(0.6f, 0.5f, 0.6f) * size, 3, 6,
             colour * 1.08f);
}

void BrickHouse(MeshBuilder& m, glm::vec3 at, float size, Dice& dice) {
    glm::vec4 wall = Mix(Rgb(170, 80, 55), Rgb(190, 110, 70), dice.Next());
    float w = 2.0f * size, d = 2.4f * size, h = 2.1f * size;
    m.Box(at + glm::vec3(0, h * 0.5f, 0), {w * 2.0f, h, d * 2.0f}, wall);
    // The base overhangs the walls by 0.4 on each side and shrinks to 15% across and 55% along,
    // which gives a hipped roof with a short ridge.
    m.TaperedBox(at + glm::vec3(0, h, 0), {w * 2.0f + 0.8f, 1.6f * size, d * 2.0f + 0.8f},
                 {0.15f, 0.55f}, Rgb(150, 125, 70));
    float facing = at.x < 0 ? 1.0f : -1.0f;
    m.Box(at + glm::vec3(facing * w, 0.7f, 0), {0.08f, 1.4f, 0.8f}, Rgb(70, 45, 35));
    m.Box(at + glm::vec3(facing * w, 1.35f, d * 0.6f), {0.08f, 0.5f, 0.6f}, Rgb(255, 200, 110));
}

void MangoTree(MeshBuilder& m, glm::vec3 at, float size) {
    m.Cylinder(at, 0.35f * size, 0.28f * size, 2.2f * size, 6, Rgb(90, 65, 45));
    m.Sphere(at + glm::vec3(0, 3.3f, 0) * size, glm::vec3(2.0f, 1.6f, 2.0f) * size, 4, 8,
             Rgb(45, 95, 50));
    m.Sphere(at + glm::vec3(1.0f, 2.6f, 0.6f) * size, glm::vec3(1.2f, 1.0f, 1.2f) * size, 3, 7,
             Rgb(55, 105, 55));
}

void Hill(MeshBuilder& m, glm::vec3 at, float size, glm::vec4 colour) {
    // A dome has no underside, so `at` should lie below the ground to hide the open rim; EastSide
    // passes y = -1.
    m.Dome(at, glm::vec3(9.0f, 5.0f, 8.0f) * size, 3, 10, colour);
}

// Walks each side in random steps and picks one item per stop: 45% hut, 20% baobab, 20% acacia,
// 15% rock. The thresholds are cumulative, so changing one alters the share of its neighbour too.
void NorthSide(MeshBuilder& m, const RegionLook& look, float length, Dice& dice) {
    for (float side : {-1.0f, 1.0f}) {
        for (float z = dice.Between(3.0f, 9.0f); z < length - 2.0f;
             z += dice.Between(9.0f, 15.0f)) {
            float roll = dice.Next();
            glm::vec3 at{side * dice.Between(7.0f, 13.0f), 0, z};
            if (roll < 0.45f) {
                RoundHut(m, at, dice.Between(0.85f, 1.15f), dice);
            } else if (roll < 0.65f) {
                // Pushed 4 further out than the other items, to 11–17 from the middle, to give the
                // wide crown room.
                Baobab(m, at + glm::vec3(side * 4.0f, 0, 0), dice.Between(0.8f, 1.1f));
            } else if (roll < 0.85f) {
                Acacia(m, at, dice.Between(0.8f, 1.2f));
            } else {
                Rock(m, at, dice.Between(0.7f, 1.4f), Rgb(160, 120, 90));
            }
        }
        for (int i = 0; i < 6; ++i)
            GrassTuft(m, {side * dice.Between(3.2f, 6.5f), 0, dice.Between(0, length)},
                      Rgb(200, 170, 80));
        Baobab(m, {side * dice.Between(18.0f, 26.0f), 0, dice.Between(0, length)}, 1.4f);
    }
    (void)look;
}

void SouthSide(MeshBuilder& m, const RegionLook& look, float length, Dice& dice) {
    for (float side : {-1.0f, 1.0f}) {
        for (float z = dice.Between(3.0f, 8.0f); z < length - 2.0f;
             z += dice.Between(8.0f, 13.0f)) {
            float roll = dice.Next();
            glm::vec3 at{side * dice.Between(7.5f, 12.0f), 0, z};
            if (roll < 0.45f) {
                ZincHouse(m, at, dice.Between(0.9f, 1.1f), dice);
            } else if (roll < 0.8f) {
                // Moved 2.5 towards the track, so palms stand at 5 to 9.5, in front of the line of
                // houses.
                Palm(m, at + glm::vec3(-side * 2.5f, 0, 0), dice.Between(0.85f, 1.2f), dice);
            } else {
                Bush(m, at, dice.Between(0.8f, 1.4f), Rgb(50, 110, 45));
            }
        }
        for (int i = 0; i < 4; ++i)
            Bush(m, {side * dice.Between(4.0f, 6.0f), 0, dice.Between(0, length)}, 0.5f,
                 Rgb(60, 125, 50));
        Palm(m, {side * dice.Between(16.0f, 24.0f), 0, dice.Between(0, length)}, 1.4f, dice);
    }
    (void)look;
}

void EastSide(MeshBuilder& m, const RegionLook& look, float length, Dice& dice) {
    for (float side : {-1.0f, 1.0f}) {
        for (float z = dice.Between(3.0f, 9.0f); z < length - 2.0f;
             z += dice.Between(9.0f, 14.0f)) {
            float roll = dice.Next();
            glm::vec3 at{side * dice.Between(7.0f, 12.0f), 0, z};
            if (roll < 0.4f) {
                BrickHouse(m, at, dice.Between(0.9f, 1.15f), dice);
            } else if (roll < 0.7f) {
                MangoTree(m, at, dice.Between(0.85f, 1.2f));
            } else {
                // Granite outcrops of the hills.
                Rock(m, at, dice.Between(1.2f, 2.0f), Rgb(125, 125, 130));
                Rock(m, at + glm::vec3(side * 1.5f, 0, 1.2f), dice.Between(0.6f, 1.0f),
                     Rgb(140, 138, 140));
            }
        }
        // Mixing 60% of a dark green into the region's ground colour ties the distant hills to the
        // land around them.
        Hill(m, {side * dice.Between(30.0f, 40.0f), -1.0f, dice.Between(0, length)},
             dice.Between(0.8f, 1.3f), Mix(look.ground, Rgb(60, 85, 60), 0.6f));
        for (int i = 0; i < 4; ++i)
            GrassTuft(m, {side * dice.Between(3.2f, 6.0f), 0, dice.Between(0, length)},
                      Rgb(90, 130, 60));
    }
}

// The meshes of one look of a tile, each with the name of the part that draws it and its
// material (null: the lit one).
struct SceneryPart {
    // Not owned, so it must outlive the cached part; string literals do.
    const char* name;
    engine::MeshRef mesh;
    engine::MaterialRef material;
};
using SceneryParts = std::vector<SceneryPart>;

// A tile's scenery is the same on every tile of its look: it is built the first time that look
// is laid down, and every later tile shares its meshes (and their buffers on the GPU).
template <class Key>
const SceneryParts& Shared(std::map<Key, SceneryParts>& built, const Key& key,
                           const std::function<SceneryParts()>& build) {
    // `build` runs only when the key is missing. Entries of a std::map stay where they are as
    // others are added, so the returned reference remains valid. The key must hold everything the
    // build depends on, or one look would be handed out for another.
    auto found = built.find(key);
    if (found == built.end()) found = built.emplace(key, build()).first;
    return found->second;
}

// Each tile gets new child objects, but they point at the cached meshes. They sit at the tile's
// origin because the meshes are already in tile space.
void AddParts(engine::GameObject& tile, const SceneryParts& parts) {
    for (const SceneryPart& part : parts)
        ModelParts::Add(tile, part.name, {0, 0, 0}, part.mesh, part.material);
}

SceneryParts TileScenery(Region region, int variant, float length) {
    RegionLook look = RegionLook::For(region);
    // Mixes region and variant so that the same variant differs between regions: variant 2 gives
    // 79 in the North and 1076 in the South.
    Dice dice(static_cast<std::uint32_t>(variant * 31 + static_cast<int>(region) * 997 + 17));
    // Face shades have their own seed, apart from the layout's, so adding faces to a shape doesn't
    // move anything.
    MeshBuilder scenery(static_cast<std::uint32_t>(variant + 1));
    MeshBuilder flames(3);
    flames.SetShadeVariation(0.0f);
    Ground(scenery, look, length, dice);
    Lanterns(scenery, flames, length, 4.0f);
    switch (region) {
        case Region::North:
            NorthSide(scenery, look, length, dice);
            break;
        case Region::South:
            SouthSide(scenery, look, length, dice);
            break;
        case Region::East:
            EastSide(scenery, look, length, dice);
            break;
    }
    // Indexed by the region's number, so the order must follow the enum.
    const char* names[] = {"north tile", "south tile", "east tile"};
    return {{"Scenery", scenery.Build(names[static_cast<int>(region)]), nullptr},
            {"Lanterns", flames.Build("lantern flames"), ArtMaterials::Glow()}};
}

// Lays land on the first and last fifth of the length and the river between: a length of 100 puts
// it from 20 to 80. There are no random draws for the layout, so one length has one bridge.
SceneryParts BridgeScenery(float length) {
    constexpr float TRACK_HALF_WIDTH = TrackScenery::TRACK_HALF_WIDTH;
    MeshBuilder m(77);
    const float riverFrom = length * 0.2f, riverTo = length * 0.8f;
    const glm::vec4 bank = Rgb(170, 140, 90);
    const glm::vec4 grass = Rgb(110, 130, 70);
    m.SetShadeVariation(0.0f);
    for (auto [from, to] : {std::pair{0.0f, riverFrom}, std::pair{riverTo, length}}) {
        m.Quad({-GROUND_HALF_WIDTH, -0.03f, from}, {-GROUND_HALF_WIDTH, -0.03f, to},
               {GROUND_HALF_WIDTH, -0.03f, to}, {GROUND_HALF_WIDTH, -0.03f, from}, grass);
        m.Quad({-TRACK_HALF_WIDTH, 0, from}, {-TRACK_HALF_WIDTH, 0, to}, {TRACK_HALF_WIDTH, 0, to},
               {TRACK_HALF_WIDTH, 0, from}, Rgb(150, 110, 75));
    }
    // Sloping banks down to the riverbed.
    m.Quad({-GROUND_HALF_WIDTH, -0.03f, riverFrom}, {-GROUND_HALF_WIDTH, -1.6f, riverFrom + 2.0f},
           {GROUND_HALF_WIDTH, -1.6f, riverFrom + 2.0f}, {GROUND_HALF_WIDTH, -0.03f, riverFrom},
           bank);
    m.Quad({-GROUND_HALF_WIDTH, -1.6f, riverTo - 2.0f}, {-GROUND_HALF_WIDTH, -0.03f, riverTo},
           {GROUND_HALF_WIDTH, -0.03f, riverTo}, {GROUND_HALF_WIDTH, -1.6f, riverTo - 2.0f}, bank);
    m.Quad({-GROUND_HALF_WIDTH, -1.6f, riverFrom + 2.0f},
           {-GROUND_HALF_WIDTH, -1.6f, riverTo - 2.0f}, {GROUND_HALF_WIDTH, -1.6f, riverTo - 2.0f},
           {GROUND_HALF_WIDTH, -1.6f, riverFrom + 2.0f}, Rgb(60, 70, 60));
    m.SetShadeVariation(0.08f);
    // The plank deck, its posts and rope rails.
    for (float z = riverFrom - 1.0f; z < riverTo + 1.0f; z += 0.55f) {
        m.Box({0, -0.06f, z + 0.25f}, {TRACK_HALF_WIDTH * 2.0f + 0.4f, 0.12f, 0.48f},
              Rgb(140, 95, 55));
    }
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (TRACK_HALF_WIDTH + 0.1f);
        m.Box({x, -0.02f, (riverFrom + riverTo) * 0.5f}, {0.25f, 0.2f, riverTo - riverFrom + 2.0f},
              Rgb(100, 65, 40));
        // Negative means there is no post yet, so no rope is drawn to the first one.
        float previous = -1.0f;
        // Six equal steps give seven posts. The extra 0.01 in the limit keeps rounding in the
        // repeated addition from losing the last post.
        for (float z = riverFrom - 1.0f; z <= riverTo + 1.01f;
             z += (riverTo - riverFrom + 2.0f) / 6.0f) {
            m.Beam({x, -2.0f, z}, {x, 1.3f, z}, 0.1f, 5, Rgb(95, 62, 40));
            if (previous >= 0.0f) {
                // Two straight pieces make the rope sag from 1.2 at the posts to 1.0 halfway.
                m.Beam({x, 1.2f, previous}, {x, 1.0f, (previous + z) * 0.5f}, 0.035f, 4,
                       Rgb(210, 190, 140));
                m.Beam({x, 1.0f, (previous + z) * 0.5f}, {x, 1.2f, z}, 0.035f, 4,
                       Rgb(210, 190, 140));
            }
            previous = z;
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 6; ++i) {
            float x = side * (4.0f + static_cast<float>(i) * 2.3f);
            GrassTuft(m, {x, -0.03f, riverFrom - 0.5f}, Rgb(90, 140, 60));
            // Shifted 1 outwards from the tufts on the near bank, so the two rows don't mirror
            // each other.
            GrassTuft(m, {x + side, -0.03f, riverTo + 0.5f}, Rgb(90, 140, 60));
        }
    }
    // Build empties the builder, so everything meant for the bridge mesh must be added before
    // this.
    SceneryParts parts{{"Bridge", m.Build("bridge"), nullptr}};
    MeshBuilder water(79);
    water.SetShadeVariation(0.0f);
    // The water's edge is tucked under the banks: 0.8 in, the bank is still at about -0.66, above
    // the water at -0.9, so no gap shows along the shore.
    water.Quad({-GROUND_HALF_WIDTH, -0.9f, riverFrom + 0.8f},
               {-GROUND_HALF_WIDTH, -0.9f, riverTo - 0.8f},
               {GROUND_HALF_WIDTH, -0.9f, riverTo - 0.8f},
               {GROUND_HALF_WIDTH, -0.9f, riverFrom + 0.8f}, Rgb(60, 120, 170));
    parts.push_back({"River", water.Build("river"), ArtMaterials::Water()});
    MeshBuilder flames(81);
    MeshBuilder posts(83);
    // Passing `riverFrom` as the length keeps lanterns on the near bank only. At length 100 that
    // gives pairs at z = 2 and 12.
    Lanterns(posts, flames, riverFrom, 2.0f);
    parts.push_back({"LanternPosts", posts.Build("bridge lantern posts"), nullptr});
    parts.push_back({"Lanterns", flames.Build("bridge lantern flames"), ArtMaterials::Glow()});
    return parts;
}

}  // namespace

void TrackScenery::BuildTile(engine::GameObject& tile, Region region, int variant, float length) {
    // Lives until the program ends and holds on to the meshes. Lengths are compared exactly, so a
    // slightly different float builds another set.
    static std::map<std::tuple<Region, int, float>, SceneryParts> built;
    AddParts(tile, Shared<std::tuple<Region, int, float>>(built, {region, variant, length}, [&] {
                 return TileScenery(region, variant, length);
             }));
}

void TrackScenery::BuildBridge(engine::GameObject& tile, float length) {
    static std::map<float, SceneryParts> built;
    AddParts(tile, Shared<float>(built, length, [&] { return BridgeScenery(length); }));
    // Added to each bridge object rather than cached with the meshes, because the change keeps its
    // own progress for that one crossing.
    tile.AddComponent<RegionSkyChange>();
}

}  // namespace art
