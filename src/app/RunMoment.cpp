#include "app/RunMoment.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/gameplay/TrackLayout.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/GameplayController.h"
#include "motion/PlayerMotor.h"
#include "run/GameManager.h"

namespace {

struct MomentInfo {
    const char* name;
    RunMoment::Kind kind;
    // Seconds of play before the moment, and the most seconds the picture waits after it.
    double leadIn;
    double wait;
};

// Each moment comes at its own place on the track, so no two pictures share their scenery. The
// bridge needs no lead-in: the region changes after a minute of play, and the picture waits
// until the runner is out over the river (of the first bridge after the lead-in).
constexpr std::array<MomentInfo, 9> MOMENTS{{
    {"lane-change", RunMoment::Kind::LaneChange, 3.0, 2.0},
    {"jump", RunMoment::Kind::Jump, 5.0, 2.0},
    {"roll", RunMoment::Kind::Roll, 7.0, 2.0},
    {"bridge", RunMoment::Kind::Bridge, 0.0, 100.0},
    {"flight", RunMoment::Kind::Flight, 9.0, 3.0},
    {"items", RunMoment::Kind::Items, 8.0, 2.0},
    {"pause", RunMoment::Kind::Pause, 10.0, 2.0},
    {"game-over", RunMoment::Kind::GameOver, 11.0, 3.0},
    {"hit", RunMoment::Kind::Hit, 12.0, 2.0},
}};

const MomentInfo& Info(RunMoment::Kind kind) {
    for (const MomentInfo& info : MOMENTS) {
        if (info.kind == kind) return info;
    }
    return MOMENTS.front();
}

// How far across the lane gap a lane change has gone when it shows best: the runner between
// the two lanes, leaning into the change.
constexpr float LANE_CHANGE_SHOWN = 0.7f;
// The height of a jump that reads as a jump (its top is about 1.6), and how long into a roll
// the runner is tucked down.
constexpr float JUMP_SHOWN_HEIGHT = 1.2f;
constexpr double ROLL_SHOWN_SECONDS = 0.65;
// Seconds after take-off when the broom has climbed, and after the deadly hit when the
// game-over panel is up.
constexpr double FLIGHT_SHOWN_SECONDS = 1.0;
constexpr double GAME_OVER_SHOWN_SECONDS = 0.6;
constexpr double PAUSE_SHOWN_SECONDS = 0.2;
// Into the chaser's attack after a hit, when it has closed up behind the runner.
constexpr double HIT_SHOWN_SECONDS = 0.5;
// The item buttons are out once the inventory panel has slid in.
constexpr double ITEMS_SHOWN_SECONDS = 1.3;
// How far onto the bridge tile the runner is when the river lies under it.
constexpr float BRIDGE_SHOWN_FROM = 22.0f;
constexpr float BRIDGE_SHOWN_TO = 60.0f;
// A runner this close to its lane's centre has finished its lane change.
constexpr float LANE_CENTRED = 0.05f;
// A moment is brought about only where the runner's lanes hold nothing for this many seconds
// of running (a hit would put the chaser in the picture), and a flight only from the middle lane,
// where the climbing runner stays in view.
constexpr float CLEAR_SECONDS = 1.5f;
constexpr float LANE_HALF_WIDTH = 0.7f;
constexpr int MIDDLE_LANE = 1;

engine::GameObject* Runner() {
    return engine::GameObject::FindWithTag(Constants::PlayerTag);
}

PlayerMotor* Motor() {
    engine::GameObject* runner = Runner();
    return runner ? runner->GetComponent<PlayerMotor>() : nullptr;
}

}  // namespace

const std::vector<std::string>& RunMoment::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const MomentInfo& info : MOMENTS) all.emplace_back(info.name);
        return all;
    }();
    return names;
}

std::unique_ptr<RunMoment> RunMoment::Make(engine::Engine& engine, std::string_view name) {
    for (const MomentInfo& info : MOMENTS) {
        if (name == info.name) return std::make_unique<RunMoment>(engine, info.kind);
    }
    return nullptr;
}

RunMoment::RunMoment(engine::Engine& engine, Kind kind)
    : engine(engine), kind(kind), pilot(engine), leadIn(Info(kind).leadIn) {}

double RunMoment::defaultLeadIn() const {
    return Info(kind).leadIn;
}

double RunMoment::longest() const {
    return leadIn + Info(kind).wait;
}

bool RunMoment::RunnerSettled() const {
    const PlayerMotor* motor = Motor();
    if (!motor || GameManager::playerHasDied || GameManager::gamePaused) return false;
    if (!motor->isGrounded() || motor->getIsJumping() || motor->getIsRolling() ||
        motor->getIsStrafingLeft() || motor->getIsStrafingRight())
        return false;
    const float laneX =
        tracklayout::LANE_X[static_cast<std::size_t>(std::clamp(motor->getDesiredLane(), 0, 2))];
    return std::abs(motor->transform().position().x - laneX) < LANE_CENTRED;
}

bool RunMoment::LaneClear(int lane) {
    const PlayerMotor* motor = Motor();
    if (!motor || lane < 0 || lane > 2) return false;
    const float laneX = tracklayout::LANE_X[static_cast<std::size_t>(lane)];
    const float z = motor->transform().position().z;
    for (const Threat& threat : reader.Read(engine)) {
        const float closing = motor->getPlayerSpeed() - threat.speedZ;
        const bool inLane = threat.box.min.x <= laneX + LANE_HALF_WIDTH &&
                            threat.box.max.x >= laneX - LANE_HALF_WIDTH;
        if (inLane && threat.box.max.z > z - 1.0f && threat.box.min.z < z + closing * CLEAR_SECONDS)
            return false;
    }
    return true;
}

// The lane a lane change goes to: to the right where that lane is clear, else to the left;
// -1 when neither is.
int RunMoment::LaneChangeTarget() {
    const PlayerMotor* motor = Motor();
    if (!motor) return -1;
    const int lane = motor->getDesiredLane();
    for (int target : {lane + 1, lane - 1}) {
        if (LaneClear(target)) return target;
    }
    return -1;
}

bool RunMoment::ReadyHere() {
    const PlayerMotor* motor = Motor();
    if (!motor) return false;
    const int lane = motor->getDesiredLane();
    switch (kind) {
        case Kind::LaneChange:
            return LaneClear(lane) && LaneChangeTarget() >= 0;
        case Kind::Flight:
            return lane == MIDDLE_LANE;
        default:
            return LaneClear(lane);
    }
}

void RunMoment::BringAbout(engine::InputFrame& frame) {
    broughtAbout = true;
    broughtAboutAt = engine.time().unscaledTime();
    PlayerMotor* motor = Motor();
    startX = motor ? motor->transform().position().x : 0.0f;
    switch (kind) {
        case Kind::LaneChange:
            frame.keysDown.insert(motor && LaneChangeTarget() < motor->getDesiredLane()
                                      ? engine::Key::LeftArrow
                                      : engine::Key::RightArrow);
            break;
        case Kind::Jump:
            frame.keysDown.insert(engine::Key::UpArrow);
            break;
        case Kind::Roll:
            frame.keysDown.insert(engine::Key::DownArrow);
            break;
        case Kind::Flight:
            if (GameManager* run = GameManager::instance.get()) run->ActivateBroomstick(true);
            break;
        case Kind::GameOver:
            if (GameManager* run = GameManager::instance.get())
                run->DoObstacleHit(Constants::EVIL_POT);
            break;
        case Kind::Hit:
            if (GameManager* run = GameManager::instance.get())
                run->DoObstacleHit(Constants::ROCK_OBSTACLE);
            break;
        case Kind::Items:
            if (auto* items = engine.FindObjectOfType<GameplayController>())
                items->InventoryButton();
            break;
        case Kind::Pause:
            frame.keysDown.insert(engine::Key::Escape);
            break;
        case Kind::Bridge:
            break;
    }
}

engine::InputFrame RunMoment::Sample() {
    if (kind == Kind::Bridge) return pilot.Sample();
    if (broughtAbout) return {};
    if (engine.time().time() < leadIn || !RunnerSettled() || !ReadyHere()) return pilot.Sample();
    engine::InputFrame frame;
    BringAbout(frame);
    return frame;
}

bool RunMoment::Shows() const {
    const engine::GameObject* runner = Runner();
    if (!runner) return false;
    const glm::vec3 at = runner->transform().position();
    const double since = engine.time().unscaledTime() - broughtAboutAt;
    switch (kind) {
        case Kind::LaneChange:
            return broughtAbout && std::abs(at.x - startX) >= LANE_CHANGE_SHOWN;
        case Kind::Jump:
            return broughtAbout && at.y >= JUMP_SHOWN_HEIGHT;
        case Kind::Roll: {
            const PlayerMotor* motor = Motor();
            return broughtAbout && motor && motor->getIsRolling() && since >= ROLL_SHOWN_SECONDS;
        }
        case Kind::Flight:
            return broughtAbout && since >= FLIGHT_SHOWN_SECONDS;
        case Kind::GameOver:
            return broughtAbout && GameManager::playerHasDied && since >= GAME_OVER_SHOWN_SECONDS;
        case Kind::Items:
            return broughtAbout && since >= ITEMS_SHOWN_SECONDS;
        case Kind::Hit:
            return broughtAbout && since >= HIT_SHOWN_SECONDS;
        case Kind::Pause:
            return broughtAbout && GameManager::gamePaused && since >= PAUSE_SHOWN_SECONDS;
        case Kind::Bridge: {
            if (engine.time().time() < leadIn) return false;
            const engine::GameObject* bridge = engine::GameObject::Find("Bridge(Clone)");
            if (!bridge) return false;
            const float onto = at.z - bridge->transform().position().z;
            return onto >= BRIDGE_SHOWN_FROM && onto <= BRIDGE_SHOWN_TO;
        }
    }
    return false;
}
