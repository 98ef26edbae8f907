/*
 * Turns simple solids into a triangle mesh with flat faces. The solids break down into Triangle
 * and Quad calls, which send the corners through the matrix on top of the stack, work out one
 * normal, pick a slightly varied shade and add fresh vertices. The stack, the random state and the
 * shade variation are shared by the calls, so the order of calls decides both where a face lands
 * and how it is tinted. Each Push needs its Pop before the next unrelated part. Build hands the
 * mesh over and empties it, but leaves stack, random state and variation as they are.
 */
#include "content/art/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <memory>

namespace art {

namespace {

constexpr float TAU = 6.28318531f;

// Expects a unit vector. The helper axis switches from y to x once `v` is nearly vertical, because
// the cross product of parallel vectors is zero and cannot be normalized: (0, 1, 0) crossed with x
// gives (0, 0, -1).
glm::vec3 AnyPerpendicular(glm::vec3 v) {
    glm::vec3 other = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

glm::vec4 Rgb(int red, int green, int blue, int alpha) {
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
            static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f};
}

// Alpha is blended too, and `amount` is not clamped, so values outside 0 to 1 run past the end
// colours.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float amount) {
    return a + (b - a) * amount;
}

// The identity at the bottom of the stack gives `stack.back()` a value before any Push. The seed
// arithmetic wraps in 32 bits, and equal seeds with equal calls repeat the same shades.
MeshBuilder::MeshBuilder(std::uint32_t seed)
    : stack{glm::mat4(1.0f)}, state(seed * 2654435761u + 1u) {}

void MeshBuilder::Push(glm::vec3 offset, glm::vec3 eulerDegrees, glm::vec3 scale) {
    // Read from right to left: a point is scaled, turned about z, then x, then y, and finally
    // moved. The result is multiplied onto the parent placement, so `offset` is measured in the
    // parent's turned and scaled frame.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), offset) *
                      glm::eulerAngleYXZ(glm::radians(eulerDegrees.y), glm::radians(eulerDegrees.x),
                                         glm::radians(eulerDegrees.z)) *
                      glm::scale(glm::mat4(1.0f), scale);
    stack.push_back(stack.back() * local);
}

void MeshBuilder::Pop() {
    // The bottom identity stays, so a surplus Pop does nothing.
    if (stack.size() > 1) stack.pop_back();
}

glm::vec3 MeshBuilder::Place(glm::vec3 point) const {
    return glm::vec3(stack.back() * glm::vec4(point, 1.0f));
}

glm::vec4 MeshBuilder::Shade(glm::vec4 colour) {
    // One step of a linear congruential generator, wrapping at 32 bits. It advances even when the
    // variation is 0, so switching the variation off for some faces does not shift the shades of
    // later ones.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and give 0 up to just under 1. With a variation of 0.035
    // the factor lies between 0.965 and 1.035; it is the same for red, green and blue, so the hue
    // holds until a channel is clamped.
    float unit = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    float factor = 1.0f + (unit * 2.0f - 1.0f) * variation;
    return {std::clamp(colour.r * factor, 0.0f, 1.0f), std::clamp(colour.g * factor, 0.0f, 1.0f),
            std::clamp(colour.b * factor, 0.0f, 1.0f), colour.a};
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour) {
    // The normal is taken from the placed corners, which keeps it right under uneven scaling.
    glm::vec3 pa = Place(a), pb = Place(b), pc = Place(c);
    glm::vec3 normal = glm::cross(pb - pa, pc - pa);
    float length = glm::length(normal);
    // Faces without area have no normal to divide by. They are dropped before Shade runs, so they
    // use up no random step.
    if (length < 1e-9f) return;
    // A mirrored placement turns the corners the other way round; keep the face looking outwards.
    if (glm::determinant(glm::mat3(stack.back())) < 0.0f) {
        std::swap(pb, pc);
        normal = -normal;
    }
    normal /= length;
    glm::vec4 shade = Shade(colour);
    auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    // Vertices are not shared between faces, since each face needs its own normal and shade to
    // look flat.
    mesh.vertices.push_back({pa, normal, shade});
    mesh.vertices.push_back({pb, normal, shade});
    mesh.vertices.push_back({pc, normal, shade});
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colour) {
    glm::vec3 pa = Place(a), pb = Place(b), pc = Place(c), pd = Place(d);
    glm::vec3 normal = glm::cross(pb - pa, pc - pa);
    // When the first three corners lie on one line or coincide, the other half of the face still
    // gives a normal.
    if (glm::length(normal) < 1e-9f) normal = glm::cross(pc - pa, pd - pa);
    float length = glm::length(normal);
    if (length < 1e-9f) return;
    if (glm::determinant(glm::mat3(stack.back())) < 0.0f) {
        // Swapping the second and fourth corners reverses the turn but keeps the a–c diagonal
        // along which the face is split.
        std::swap(pb, pd);
        normal = -normal;
    }
    normal /= length;
    // One shade for both triangles, so the diagonal does not show.
    glm::vec4 shade = Shade(colour);
    auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (glm::vec3 p : {pa, pb, pc, pd}) mesh.vertices.push_back({p, normal, shade});
    mesh.indices.insert(mesh.indices.end(),
                        {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
    // TaperedBox measures from the bottom face, hence the shift down by half the height.
    TaperedBox(centre - glm::vec3(0.0f, size.y * 0.5f, 0.0f), size, glm::vec2(1.0f), colour);
}

void MeshBuilder::TaperedBox(glm::vec3 baseCentre, glm::vec3 size, glm::vec2 topScale,
                             glm::vec4 colour) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 b = baseCentre;
    glm::vec3 lo[4] = {{b.x - h.x, b.y, b.z - h.z},
                       {b.x + h.x, b.y, b.z - h.z},
                       {b.x + h.x, b.y, b.z + h.z},
                       {b.x - h.x, b.y, b.z + h.z}};
    // `topScale.y` scales the depth (z), not the height. A width of 0.2 with a scale of 0.15 gives
    // a top 0.03 wide.
    float tx = h.x * topScale.x, tz = h.z * topScale.y, top = b.y + size.y;
    glm::vec3 hi[4] = {{b.x - tx, top, b.z - tz},
                       {b.x + tx, top, b.z - tz},
                       {b.x + tx, top, b.z + tz},
                       {b.x - tx, top, b.z + tz}};
    Quad(lo[0], lo[1], lo[2], lo[3], colour);
    Quad(hi[3], hi[2], hi[1], hi[0], colour);
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        Quad(lo[j], lo[i], hi[i], hi[j], colour);
    }
}

void MeshBuilder::Cylinder(glm::vec3 base, float bottomRadius, float topRadius, float height,
                           int sides, glm::vec4 colour, bool caps) {
    sides = std::max(3, sides);
    auto ring = [&](float radius, float y, int i) {
        float angle = TAU * static_cast<float>(i) / static_cast<float>(sides);
        return glm::vec3(base.x + std::cos(angle) * radius, y, base.z + std::sin(angle) * radius);
    };
    float top = base.y + height;
    for (int i = 0; i < sides; ++i) {
        glm::vec3 b0 = ring(bottomRadius, base.y, i), b1 = ring(bottomRadius, base.y, i + 1);
        glm::vec3 t0 = ring(topRadius, top, i), t1 = ring(topRadius, top, i + 1);
        // A ring of radius 0 shrinks to a point, so the side becomes a triangle instead of a quad
        // with two equal corners.
        if (topRadius <= 0.0f) {
            Triangle(b1, b0, t0, colour);
        } else if (bottomRadius <= 0.0f) {
            Triangle(t0, t1, b0, colour);
        } else {
            Quad(b1, b0, t0, t1, colour);
        }
        if (caps && bottomRadius > 0.0f) Triangle(base, b0, b1, colour);
        if (caps && topRadius > 0.0f) Triangle(glm::vec3(base.x, top, base.z), t1, t0, colour);
    }
}

void MeshBuilder::Ellipsoid(glm::vec3 centre, glm::vec3 radii, int rings, int segments,
                            glm::vec4 colour, bool closed) {
    // A closed shape needs two rings, one fan for each pole; with a single ring both edges would
    // be poles and nothing would be drawn.
    rings = std::max(closed ? 2 : 1, rings);
    segments = std::max(3, segments);
    const float extent = closed ? 3.14159265f : 1.57079633f;
    auto point = [&](int ring, int segment) {
        // Ring 0 is the top pole. The angle runs down to the bottom pole when closed and stops at
        // the equator when open.
        float polar = extent * static_cast<float>(ring) / static_cast<float>(rings);
        float azimuth = TAU * static_cast<float>(segment) / static_cast<float>(segments);
        return centre + glm::vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                  std::sin(polar) * std::sin(azimuth)) *
                            radii;
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1),
                      d = point(r + 1, s);
            // At the top pole a and b coincide, at the bottom pole c and d do, so those rows use
            // triangles.
            if (r == 0) {
                Triangle(a, c, d, colour);
            } else if (closed && r == rings - 1) {
                Triangle(a, b, d, colour);
            } else {
                Quad(a, b, c, d, colour);
            }
        }
    }
}

void MeshBuilder::Sphere(glm::vec3 centre, glm::vec3 radii, int rings, int segments,
                         glm::vec4 colour) {
    Ellipsoid(centre, radii, rings, segments, colour, true);
}

void MeshBuilder::Dome(glm::vec3 centre, glm::vec3 radii, int rings, int segments,
                       glm::vec4 colour) {
    Ellipsoid(centre, radii, rings, segments, colour, false);
}

void MeshBuilder::Disc(glm::vec3 centre, float radius, int sides, glm::vec4 colour) {
    sides = std::max(3, sides);
    for (int i = 0; i < sides; ++i) {
        float a0 = TAU * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = TAU * static_cast<float>(i + 1) / static_cast<float>(sides);
        // The later angle comes first so that the normal points to +y.
        Triangle(centre, centre + glm::vec3(std::cos(a1), 0, std::sin(a1)) * radius,
                 centre + glm::vec3(std::cos(a0), 0, std::sin(a0)) * radius, colour);
    }
}

void MeshBuilder::Beam(glm::vec3 from, glm::vec3 to, float radius, int sides, glm::vec4 colour,
                       float endRadius) {
    glm::vec3 axis = to - from;
    float length = glm::length(axis);
    if (length < 1e-6f) return;
    axis /= length;
    glm::vec3 u = AnyPerpendicular(axis);
    // u, v and the axis form a right-handed frame, so rising angles run anticlockwise about the
    // axis and the sides face outwards.
    glm::vec3 v = glm::cross(axis, u);
    // A negative end radius means the same as the start; 0 makes a point, whose end cap is left
    // out.
    float r1 = endRadius < 0.0f ? radius : endRadius;
    sides = std::max(3, sides);
    auto at = [&](glm::vec3 origin, float r, int i) {
        float angle = TAU * static_cast<float>(i) / static_cast<float>(sides);
        return origin + (u * std::cos(angle) + v * std::sin(angle)) * r;
    };
    for (int i = 0; i < sides; ++i) {
        glm::vec3 a0 = at(from, radius, i), a1 = at(from, radius, i + 1);
        glm::vec3 b0 = at(to, r1, i), b1 = at(to, r1, i + 1);
        Quad(a0, a1, b1, b0, colour);
        Triangle(from, a1, a0, colour);
        if (r1 > 0.0f) Triangle(to, b0, b1, colour);
    }
}

void MeshBuilder::Append(const engine::Mesh& other) {
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const engine::MeshVertex& a = other.vertices[other.indices[i]];
        const engine::MeshVertex& b = other.vertices[other.indices[i + 1]];
        const engine::MeshVertex& c = other.vertices[other.indices[i + 2]];
        float saved = variation;
        // The copied colours were already shaded when the other mesh was built, so they must not
        // be varied again. Normals are worked out afresh for the current placement.
        variation = 0.0f;
        Triangle(a.position, b.position, c.position, a.colour);
        variation = saved;
    }
}

engine::MeshRef MeshBuilder::Build(std::string name) {
    auto built = std::make_shared<engine::Mesh>(std::move(mesh));
    built->name = std::move(name);
    built->RecalculateBounds();
    // A moved-from mesh has no guaranteed contents, so it is replaced before the builder is used
    // again.
    mesh = engine::Mesh{};
    return built;
}

}  // namespace art
