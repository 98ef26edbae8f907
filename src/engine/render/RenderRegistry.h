#pragma once

#include <vector>

namespace engine {

class BlobShadow;
class Camera;
class Engine;
class Light;
class MeshRenderer;

/// The render components that exist, so a renderer draws them without walking every object.
/// Components join when they are attached and leave when they are deleted.
class RenderRegistry {
  public:
    /// Every mesh renderer, camera, light and blob shadow of every engine, in order of joining.
    static const std::vector<MeshRenderer*>& meshRenderers() { return renderers(); }
    static const std::vector<Camera*>& cameras() { return cameraList(); }
    static const std::vector<Light*>& lights() { return lightList(); }
    static const std::vector<BlobShadow*>& shadows() { return shadowList(); }

    /// The first active and enabled camera of `engine`, or null.
    static Camera* MainCamera(const Engine& engine);
    /// The first active and enabled light of `engine`, or null.
    static Light* MainLight(const Engine& engine);

    /// Called by the components as they join and leave.
    static void Add(MeshRenderer& renderer) { renderers().push_back(&renderer); }
    static void Remove(MeshRenderer& renderer);
    static void Add(Camera& camera) { cameraList().push_back(&camera); }
    static void Remove(Camera& camera);
    static void Add(Light& light) { lightList().push_back(&light); }
    static void Remove(Light& light);
    static void Add(BlobShadow& shadow) { shadowList().push_back(&shadow); }
    static void Remove(BlobShadow& shadow);

  private:
    static std::vector<MeshRenderer*>& renderers();
    static std::vector<Camera*>& cameraList();
    static std::vector<Light*>& lightList();
    static std::vector<BlobShadow*>& shadowList();
};

}  // namespace engine
