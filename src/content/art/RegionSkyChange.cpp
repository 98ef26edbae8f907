/*
 * Waits until the runner is far enough past this object, then fades the main camera and light from
 * the look they have at that moment to that of the region the track names. Begin takes both end
 * looks once; Update mixes them frame by frame and does nothing more once done is set.
 */
#include "content/art/RegionSkyChange.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"
#include "foundation/Constants.h"
#include "motion/EnviromentManager.h"

namespace art {

namespace {

// Unmatched names, an empty one included, count as north.
Region RegionNamed(const std::string& name) {
    if (name == "south") return Region::South;
    if (name == "east") return Region::East;
    return Region::North;
}

}  // namespace

bool RegionSkyChange::Begin() {
    engine::GameObject* runner = engine::GameObject::FindWithTag(Constants::PlayerTag);
    if (!runner || runner->transform().position().z < transform().position().z + CROSSING)
        return false;
    engine::Camera* camera = engine::RenderRegistry::MainCamera(engine());
    engine::Light* light = engine::RenderRegistry::MainLight(engine());
    const auto* track = engine().FindObjectOfType<EnviromentManager>();
    // Setting done gives up for good, while a plain false above makes Update ask again next frame.
    if (!camera || !light || !track) {
        done = true;
        return false;
    }
    from = RegionLook::Of(*camera, *light);
    to = RegionLook::For(RegionNamed(track->getEnviromentToShow()));
    return true;
}

void RegionSkyChange::Update() {
    if (done) return;
    if (!begun) {
        begun = Begin();
        if (!begun) return;
    }
    engine::Camera* camera = engine::RenderRegistry::MainCamera(engine());
    engine::Light* light = engine::RenderRegistry::MainLight(engine());
    if (!camera || !light) {
        done = true;
        return;
    }
    elapsed += engine().time().deltaTime();
    const float t = std::clamp(elapsed / BLEND_SECONDS, 0.0f, 1.0f);
    // Smoothstep eases both ends: a quarter of the way through, t = 0.25 gives a weight of about
    // 0.156.
    RegionLook::Mix(from, to, t * t * (3.0f - 2.0f * t)).Apply(*camera, *light);
    done = t >= 1.0f;
}

}  // namespace art
