#include "autopilot/TrackReader.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "motion/ArrowScript.h"
#include "motion/BigClayPotScript.h"
#include "motion/LightningScript.h"
#include "motion/MonkeyAttack.h"
#include "motion/ObstacleScript.h"
#include "motion/WitchChaserMotor.h"

namespace {

// A thing whose underside is this high is rolled under; one whose top is this low is jumped.
constexpr float ROLL_UNDER_FROM = 1.2f;
constexpr float JUMP_OVER_UP_TO = 1.0f;
constexpr double SPEED_WINDOW = 0.06;

bool Classify(const engine::Collider& volume, ThreatKind& kind) {
    const engine::GameObject& object = volume.gameObject();
    if (object.GetComponent<MonkeyAttack>()) {
        kind = ThreatKind::Homing;
        return true;
    }
    bool hazard = object.GetComponent<ObstacleScript>() || object.GetComponent<ArrowScript>();
    bool solidOnly = object.GetComponent<BigClayPotScript>() ||
                     object.GetComponent<WitchChaserMotor>() ||
                     object.GetComponent<LightningScript>();
    if (!hazard && !solidOnly) return false;
    engine::Bounds box = volume.bounds();
    // Heights are read above the ground the thing stands on (the track is at 0).
    if (!solidOnly && box.min.y >= ROLL_UNDER_FROM) {
        kind = ThreatKind::Rollable;
    } else if (!solidOnly && box.max.y <= JUMP_OVER_UP_TO) {
        kind = ThreatKind::Jumpable;
    } else {
        kind = ThreatKind::Solid;
    }
    return true;
}

}  // namespace

void TrackReader::Rescan(engine::Engine& engine) {
    std::vector<Tracked> kept;
    for (engine::Collider* volume : engine.physics().colliders()) {
        if (!volume->isTrigger || !volume->gameObject().activeInHierarchy()) continue;
        ThreatKind kind;
        if (!Classify(*volume, kind)) continue;
        Tracked entry{volume, kind, volume->bounds().min.z, engine.time().time(), 0.0f};
        for (const Tracked& old : tracked) {
            if (old.volume.get() == volume) entry = old;
        }
        kept.push_back(entry);
    }
    tracked = std::move(kept);
    objectCount = engine.objects().size();
    colliderCount = engine.physics().colliders().size();
}

const std::vector<Threat>& TrackReader::Read(engine::Engine& engine) {
    if (engine.objects().size() != objectCount ||
        engine.physics().colliders().size() != colliderCount) {
        Rescan(engine);
    }
    threats.clear();
    double now = engine.time().time();
    for (Tracked& entry : tracked) {
        engine::Collider* volume = entry.volume.get();
        if (!volume || volume->gameObject().isBeingDestroyed()) continue;
        engine::Bounds box = volume->bounds();
        // Measured over a few physics steps: a frame without a step shows no movement at all.
        if (now - entry.lastTime >= SPEED_WINDOW) {
            entry.speedZ = static_cast<float>((box.min.z - entry.lastZ) / (now - entry.lastTime));
            entry.lastZ = box.min.z;
            entry.lastTime = now;
        }
        threats.push_back(Threat{box, volume->transform().position(), entry.speedZ, entry.kind});
    }
    return threats;
}
