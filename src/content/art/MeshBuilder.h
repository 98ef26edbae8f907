#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace art {

/// Builds flat-shaded low-poly meshes from simple solids. Every solid goes through the current
/// placement (a matrix stack), so parts can be laid out in their own frame. Faces get a faint
/// per-face shade variation so that flat colours read as facets.
class MeshBuilder {
  public:
    explicit MeshBuilder(std::uint32_t seed = 1);

    /// Placement of what follows: push a move, turn (Euler degrees) and scale on top of the current
    /// one.
    void Push(glm::vec3 offset, glm::vec3 eulerDegrees = glm::vec3(0.0f),
              glm::vec3 scale = glm::vec3(1.0f));
    /// Returns to the placement before the last Push.
    void Pop();
    /// How much each face's shade may differ from its colour (0: none).
    void SetShadeVariation(float amount) { variation = amount; }

    /// One triangle and one four-cornered face (corners in turn, outward face seen
    /// counter-clockwise from outside when the corners go round anticlockwise about the outward
    /// normal).
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colour);
    /// A box around `centre`.
    void Box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour);
    /// A box whose top face is `topScale` times its bottom (a trapezoid block).
    void TaperedBox(glm::vec3 baseCentre, glm::vec3 size, glm::vec2 topScale, glm::vec4 colour);
    /// An upright prism of `sides` sides from `base` up by `height` (a cone when `topRadius` is 0).
    void Cylinder(glm::vec3 base, float bottomRadius, float topRadius, float height, int sides,
                  glm::vec4 colour, bool caps = true);
    /// A low-poly ellipsoid around `centre`.
    void Sphere(glm::vec3 centre, glm::vec3 radii, int rings, int segments, glm::vec4 colour);
    /// The upper half of a low-poly ellipsoid (caps, hair, roofs), open underneath.
    void Dome(glm::vec3 centre, glm::vec3 radii, int rings, int segments, glm::vec4 colour);
    /// A flat disc facing up.
    void Disc(glm::vec3 centre, float radius, int sides, glm::vec4 colour);
    /// A tube between two points (limbs, poles, shafts).
    void Beam(glm::vec3 from, glm::vec3 to, float radius, int sides, glm::vec4 colour,
              float endRadius = -1.0f);
    /// Copies another mesh in at the current placement.
    void Append(const engine::Mesh& mesh);

    /// True when nothing was added.
    bool empty() const { return mesh.vertices.empty(); }
    /// The finished mesh (the builder starts over empty).
    engine::MeshRef Build(std::string name);

  private:
    void Ellipsoid(glm::vec3 centre, glm::vec3 radii, int rings, int segments, glm::vec4 colour,
                   bool closed);
    glm::vec4 Shade(glm::vec4 colour);
    glm::vec3 Place(glm::vec3 point) const;

    engine::Mesh mesh;
    std::vector<glm::mat4> stack;
    std::uint32_t state;
    float variation = 0.035f;
};

/// An sRGB colour from 0–255 components, as art is written down.
glm::vec4 Rgb(int red, int green, int blue, int alpha = 255);
/// The colour `amount` of the way from `a` to `b`.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float amount);

}  // namespace art
