#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine::sdl {

/// Points the bound vertex array's attributes at the bound array buffer's mesh vertices: 0 the
/// position, 1 the normal, 2 the colour.
void DescribeMeshVertices();

/// Vertex and index buffers of the meshes drawn so far, made on first use and dropped once the
/// scene lets go of the mesh.
class GlMeshCache {
  public:
    /// A mesh as the GPU holds it.
    struct Entry {
        std::weak_ptr<const Mesh> source;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The buffers of `mesh`, uploaded now when new.
    const Entry& Get(const MeshRef& mesh);
    /// Frees the buffers of meshes nobody holds any more.
    void DropUnused();
    /// Number of meshes on the GPU.
    std::size_t size() const { return entries.size(); }

  private:
    static void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries;
};

}  // namespace engine::sdl
