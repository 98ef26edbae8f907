#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/sdl/GlMeshCache.h"
#include "engine/sdl/GlProgram.h"
#include "engine/sdl/GlShaderSources.h"
#include "engine/sdl/GlStreamMesh.h"

namespace engine {
class Camera;
class Engine;
class MeshRenderer;
}  // namespace engine

namespace engine::sdl {

/// Draws the 3D scene of an engine into the bound framebuffer: the sky of its camera, every mesh
/// renderer lit by its light and bent by the "_Curvature" and "_Distance" shader globals, fog, and
/// blob shadows.
class GlWorldRenderer {
  public:
    /// What one frame drew.
    struct Stats {
        int drawCalls = 0;
        int culled = 0;
        std::size_t triangles = 0;
    };

    /// Compiles the shaders; false with the reason in `error`.
    bool Initialise(GlDialect dialect, std::string& error);
    /// Draws the scene of `engine` on a framebuffer of `width` × `height` pixels.
    void Draw(Engine& engine, int width, int height);
    /// The figures of the last frame.
    const Stats& stats() const { return lastStats; }

  private:
    struct DrawItem {
        const MeshRenderer* renderer;
        glm::mat4 model;
        float eyeDepth;
    };

    void DrawSky(const Camera& camera, const glm::mat4& viewProjection, glm::vec3 sunDirection);
    void DrawItems(std::vector<DrawItem>& items);
    void DrawShadows(Engine& engine, const Camera& camera);
    void SetMaterial(const Material* material, bool lit);

    GlProgram world;
    GlProgram sky;
    GlMeshCache meshes;
    GLuint skyVertexArray = 0;
    GLuint skyBuffer = 0;
    MeshRef shadowDisc;
    GlStreamMesh shadows;
    Stats lastStats;
    int framesSinceCleanup = 0;
};

}  // namespace engine::sdl
