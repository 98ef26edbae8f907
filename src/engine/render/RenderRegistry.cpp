/*
 * Keeps process-wide lists of render components, shared by all engines, and picks an engine's main
 * camera and light from them. The lists hold plain pointers and own nothing, so a component must
 * be removed before it is destroyed. Nothing locks them, so joining, leaving and reading belong on
 * one thread.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

template <class T>
void Erase(std::vector<T*>& list, T& item) {
    // The order of the others is kept, which decides the main camera and light; an item not listed
    // changes nothing.
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

template <class T>
T* FirstLive(const std::vector<T*>& list, const Engine& engine) {
    for (T* item : list) {
        // The list mixes engines, so ownership is checked first. An object being destroyed may
        // still be listed and is passed over.
        if (&item->engine() == &engine && item->isActiveAndEnabled() &&
            !item->gameObject().isBeingDestroyed()) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<MeshRenderer*>& RenderRegistry::renderers() {
    // Created on first use, so the list is ready however early a component joins.
    static std::vector<MeshRenderer*> list;
    return list;
}

std::vector<Camera*>& RenderRegistry::cameraList() {
    static std::vector<Camera*> list;
    return list;
}

std::vector<Light*>& RenderRegistry::lightList() {
    static std::vector<Light*> list;
    return list;
}

std::vector<BlobShadow*>& RenderRegistry::shadowList() {
    static std::vector<BlobShadow*> list;
    return list;
}

void RenderRegistry::Remove(MeshRenderer& renderer) {
    Erase(renderers(), renderer);
}
void RenderRegistry::Remove(Camera& camera) {
    Erase(cameraList(), camera);
}
void RenderRegistry::Remove(Light& light) {
    Erase(lightList(), light);
}
void RenderRegistry::Remove(BlobShadow& shadow) {
    Erase(shadowList(), shadow);
}

Camera* RenderRegistry::MainCamera(const Engine& engine) {
    return FirstLive(cameraList(), engine);
}
Light* RenderRegistry::MainLight(const Engine& engine) {
    return FirstLive(lightList(), engine);
}

}  // namespace engine
