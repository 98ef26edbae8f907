/*
 * Keeps one set of GPU buffers per mesh, keyed by the mesh's address and watched through a weak
 * pointer, so the cache never keeps a mesh alive. Get uploads on a miss and DropUnused frees what
 * has expired. Entry has no destructor, so each path that removes one calls Free first.
 */
#include "engine/sdl/GlMeshCache.h"

#include <cstddef>

namespace engine::sdl {

// glVertexAttribPointer records the array buffer bound at the time of the call, so the vertex
// array and its buffer must both be bound first; refilling that buffer later needs no new call.
void DescribeMeshVertices() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, colour)));
}

// Deleting needs the OpenGL context to be current still, so the cache has to go before the
// window's context does.
GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries) Free(entry);
}

const GlMeshCache::Entry& GlMeshCache::Get(const MeshRef& mesh) {
    auto found = entries.find(mesh.get());
    // A new mesh may be built at the address of one that is gone; the weak pointer tells them
    // apart.
    if (found != entries.end() && found->second.source.lock() == mesh) return found->second;
    // The address matches but the old mesh is gone: its buffers are freed before the entry that
    // holds their ids is erased.
    if (found != entries.end()) {
        Free(found->second);
        entries.erase(found);
    }
    Entry entry;
    entry.source = mesh;
    Upload(*mesh, entry);
    // Only ids are copied into the map. The reference stays good when other meshes are added,
    // until this entry is erased.
    return entries.emplace(mesh.get(), entry).first->second;
}

void GlMeshCache::DropUnused() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The index buffer's binding is part of the vertex array's state, so it is made while that
    // array is bound and drawing needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    DescribeMeshVertices();
    glBindVertexArray(0);
    entry.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

void GlMeshCache::Free(Entry& entry) {
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    glDeleteVertexArrays(1, &entry.vertexArray);
}

}  // namespace engine::sdl
