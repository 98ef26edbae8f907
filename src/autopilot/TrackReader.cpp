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

bool Classify(const engine::Collider& volume, ThreatKind& kind, bool& moves) {
    const engine::GameObject& object = volume.gameObject();
    moves = true;
    if (object.GetComponent<MonkeyAttack>()) {
        kind = ThreatKind::Homing;
        return true;
    }
    moves = object.GetComponent<ArrowScript>() != nullptr;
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
        bool moves;
        if (!Classify(*volume, kind, moves)) continue;
        engine::Bounds box = volume->bounds();
        Tracked entry{volume,
                      kind,
                      moves,
                      box,
                      volume->transform().position(),
                      box.min.z,
                      engine.time().time(),
                      0.0f};
        for (const Tracked& old : tracked) {
            if (old.volume.get() == volume) entry = old;
        }
        kept.push_back(entry);
    }
    tracked = std::move(kept);
}

const std::vector<Threat>& TrackReader::Read(engine::Engine& engine) {
    // Only new objects can bring new hazards, and they join at the end of the list; the ones that
    // went read as gone by themselves.
    engine::ObjectId newest =
        engine.objects().empty() ? engine::ObjectId{} : engine.objects().back()->objectId();
    if (!(newest == newestObject)) Rescan(engine);
    newestObject = newest;
    threats.clear();
    double now = engine.time().time();
    for (Tracked& entry : tracked) {
        engine::Collider* volume = entry.volume.get();
        if (!volume || volume->gameObject().isBeingDestroyed()) continue;
        if (entry.moves) {
            entry.box = volume->bounds();
            entry.origin = volume->transform().position();
        }
        const engine::Bounds& box = entry.box;
        // Measured over a few physics steps: a frame without a step shows no movement at all.
        if (now - entry.lastTime >= SPEED_WINDOW) {
            entry.speedZ = static_cast<float>((box.min.z - entry.lastZ) / (now - entry.lastTime));
            entry.lastZ = box.min.z;
            entry.lastTime = now;
        }
        threats.push_back(Threat{box, entry.origin, entry.speedZ, entry.kind});
    }
    return threats;
}
