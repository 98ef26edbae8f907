/*
 * Computes the box around a mesh's vertices; an empty mesh gets a point at the origin.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        lowest = highest = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies elsewhere.
    lowest = highest = vertices.front().position;
    for (const MeshVertex& vertex : vertices) {
        lowest = glm::min(lowest, vertex.position);
        highest = glm::max(highest, vertex.position);
    }
}

}  // namespace engine
