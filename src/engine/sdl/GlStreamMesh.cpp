/*
 * Collects a frame's triangles in two vectors and sends them to the GPU in one go. The GL objects
 * are made by the first Draw, so an instance can exist before there is a context.
 */
#include "engine/sdl/GlStreamMesh.h"

#include "engine/sdl/GlMeshCache.h"

namespace engine::sdl {

GlStreamMesh::~GlStreamMesh() {
    if (vertexArray == 0) return;
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void GlStreamMesh::Draw() {
    if (vertexArray == 0) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        DescribeMeshVertices();
        // The vertex array remembers this binding, which is why later calls rebind only the array
        // buffer before uploading to both.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    // Clearing keeps the vectors' capacity, so a frame of similar size fills them without
    // allocating again.
    vertices.clear();
    indices.clear();
}

}  // namespace engine::sdl
