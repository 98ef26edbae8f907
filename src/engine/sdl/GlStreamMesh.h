#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::sdl {

/// Triangles made afresh each frame (the blob shadows of a frame, as one batch), sent to the GPU
/// in one upload and drawn in one call.
class GlStreamMesh {
  public:
    GlStreamMesh() = default;
    ~GlStreamMesh();
    GlStreamMesh(const GlStreamMesh&) = delete;
    GlStreamMesh& operator=(const GlStreamMesh&) = delete;

    /// The frame's triangles, three indices each; filled, then drawn and emptied by Draw.
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Uploads and draws the triangles with the program in use, then empties them.
    void Draw();

  private:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

}  // namespace engine::sdl
