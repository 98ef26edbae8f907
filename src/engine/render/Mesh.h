#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One corner of a triangle: where it is, which way its surface faces, and its colour.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 colour{1.0f};
};

/// A triangle mesh of positioned, coloured, lit vertices; shared between renderers as
/// immutable data once built.
class Mesh {
  public:
    /// A name for the log and the gallery.
    std::string name;
    /// The corners, three indices per triangle.
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Recomputes the bounds from the vertices.
    void RecalculateBounds();
    /// Smallest and largest corner of the box around every vertex (after RecalculateBounds).
    glm::vec3 boundsMin() const { return lowest; }
    glm::vec3 boundsMax() const { return highest; }
    /// Number of triangles.
    std::size_t triangleCount() const { return indices.size() / 3; }

  private:
    glm::vec3 lowest{0.0f};
    glm::vec3 highest{0.0f};
};

/// A mesh as scene data refers to it; null when a renderer has none.
using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace engine
