#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/MonkeyDodge.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "motion/PlayerMotor.h"
#include "run/GameManager.h"

namespace {

constexpr float LANE_X[3] = {-1.6f, 0.0f, 1.6f};
// Half the runner's depth while it leans into a lane change, and half the corridor its body sweeps
// along a lane: while it may still lean, and once it has settled in the lane.
constexpr float RUNNER_HALF_DEPTH = 0.55f;
constexpr float SETTLED_CORRIDOR_HALF_WIDTH = 0.44f;
constexpr float SETTLE_SECONDS = 0.3f;
// A runner this close to its lane's centre, not changing lanes, is settled in it.
constexpr float SETTLED_OFFSET = 0.05f;
// A body's volume also covers the way it came during the last physics step.
constexpr float STEP_SECONDS = 0.02f;
constexpr float CORRIDOR_HALF_WIDTH = 0.47f;
// How far ahead, in seconds, the autopilot weighs the lanes.
constexpr float HORIZON = 1.6f;
// Seconds the body needs to leave a lane, and to cross the middle lane on a two-lane move.
constexpr float LEAVE_SECONDS = 0.14f;
constexpr float MIDDLE_BONUS = 0.06f;
// How far ahead, in seconds, a monkey is played out.
constexpr float MONKEY_LOOK_AHEAD = 1.2f;
constexpr float CROSS_SECONDS = 0.3f;
// Head room kept over a jumped thing and under a rolled one.
constexpr float JUMP_MARGIN = 0.12f;
constexpr float ROLL_MARGIN = 0.04f;
constexpr float ROLL_LEAD = 0.12f;
constexpr float ROLL_SECONDS = static_cast<float>(PlayerMotor::ROLL_SECONDS);
constexpr float FRAME = 1.0f / 60.0f;
// How far the standing runner's origin is above its feet.
constexpr float STANDING_FOOT = 0.07f;
constexpr float SWIPE_PIXELS = 80.0f;
constexpr double THROW_PAUSE = 0.8;
constexpr double REVIVE_TAP_PAUSE = 0.5;

struct Timing {
    float in = 0.0f;
    float out = 0.0f;
};

bool InLane(const engine::Bounds& box, int lane, float corridor = CORRIDOR_HALF_WIDTH) {
    float x = LANE_X[lane];
    return box.min.x < x + corridor && box.max.x > x - corridor;
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, AutopilotOptions options)
    : engine(engine), options(options) {}

bool Autopilot::ReadRunner(Runner& runner) const {
    engine::GameObject* object = engine::GameObject::FindWithTag(Constants::PlayerTag);
    runner.motor = object ? object->GetComponent<PlayerMotor>() : nullptr;
    if (!runner.motor) return false;
    runner.position = object->transform().position();
    runner.speed = runner.motor->getPlayerSpeed();
    runner.lane = runner.motor->getDesiredLane();
    runner.grounded = runner.motor->isGrounded();
    runner.settled = !runner.motor->getIsStrafingLeft() && !runner.motor->getIsStrafingRight() &&
                     std::fabs(runner.position.x - LANE_X[runner.lane]) < SETTLED_OFFSET;
    return true;
}

engine::InputFrame Autopilot::Sample() {
    engine::InputFrame frame;
    if (GameManager::playerHasDied) {
        // A gesture under way when the runner died is dropped; the revive tap is not.
        if (!wasDead) gestures.clear();
        if (options.reviveWithCowries && gestures.empty()) TapRevive();
    }
    wasDead = GameManager::playerHasDied;
    if (!gestures.empty()) {
        frame = std::move(gestures.front());
        gestures.pop_front();
    }
    Runner runner;
    if (GameManager::playerHasDied || GameManager::gamePaused || !ReadRunner(runner)) return frame;
    const std::vector<Threat>& threats = reader.Read(engine);
    ThrowCoconutIfUseful(threats, runner);
    Plan(runner, threats, frame);
    return frame;
}

namespace {

Timing TimeTo(const Threat& threat, glm::vec3 runnerPosition, float runnerSpeed) {
    float closing = runnerSpeed - threat.speedZ;
    if (closing < 0.1f) return {1e9f, 1e9f};
    float back = runnerPosition.z - RUNNER_HALF_DEPTH - runnerSpeed * STEP_SECONDS;
    return {(threat.box.min.z - (runnerPosition.z + RUNNER_HALF_DEPTH)) / closing,
            (threat.box.max.z - back) / closing};
}

// Seconds until a runner in the air is back on the ground.
float LandingIn(float footHeight, float verticalSpeed, float gravity) {
    if (footHeight <= 0.02f && verticalSpeed <= 0.0f) return 0.0f;
    float g = std::max(std::fabs(gravity), 0.1f);
    return (verticalSpeed +
            std::sqrt(std::max(0.0f, verticalSpeed * verticalSpeed + 2.0f * g * footHeight))) /
           g;
}

}  // namespace

bool Autopilot::CanJump(const Runner& runner, const Threat& threat) const {
    Timing t = TimeTo(threat, runner.position, runner.speed);
    float force = runner.motor->getPlayerJumpForce();
    float g = std::fabs(runner.motor->getGravity());
    float height = threat.box.max.y + JUMP_MARGIN;
    if (!runner.grounded) {
        // Already in the air: the flight under way clears it when the feet are above it at both
        // ends of the crossing (the path is a parabola, lowest at an end).
        float foot = runner.position.y - STANDING_FOOT;
        float rising = runner.motor->getDirectionY();
        auto heightAt = [&](float time) { return foot + rising * time - 0.5f * g * time * time; };
        if (heightAt(std::max(t.in, 0.0f)) >= height && heightAt(t.out) >= height) return true;
    }
    float disc = force * force - 2.0f * g * height;
    if (disc <= 0.0f || g < 0.1f) return false;
    float rise = (force - std::sqrt(disc)) / g;
    float fall = (force + std::sqrt(disc)) / g;
    float earliest = runner.grounded ? 0.0f
                                     : LandingIn(runner.position.y - STANDING_FOOT,
                                                 runner.motor->getDirectionY(), g) +
                                           FRAME;
    float latestPress = t.in - rise;
    return t.out - t.in <= fall - rise && latestPress >= earliest;
}

bool Autopilot::JumpNow(const Runner& runner, const Threat& threat) const {
    if (!runner.grounded || !CanJump(runner, threat)) return false;
    Timing t = TimeTo(threat, runner.position, runner.speed);
    float force = runner.motor->getPlayerJumpForce();
    float g = std::fabs(runner.motor->getGravity());
    float disc = force * force - 2.0f * g * (threat.box.max.y + JUMP_MARGIN);
    float rise = (force - std::sqrt(disc)) / g;
    float fall = (force + std::sqrt(disc)) / g;
    // Press at the middle of the window in which the whole thing passes under the feet.
    float from = t.out - fall;
    float to = t.in - rise;
    return from <= FRAME * 0.5f && (from + to) * 0.5f <= FRAME;
}

bool Autopilot::CanRoll(const Runner& runner, const Threat& threat) const {
    Timing t = TimeTo(threat, runner.position, runner.speed);
    if (runner.motor->getIsRolling()) {
        float left = ROLL_SECONDS - static_cast<float>(engine.time().time() - lastRollPress);
        if (t.out + ROLL_MARGIN <= left) return true;
    }
    float g = std::fabs(runner.motor->getGravity());
    float earliest = runner.grounded ? 0.0f
                                     : LandingIn(runner.position.y - STANDING_FOOT,
                                                 runner.motor->getDirectionY(), g) +
                                           FRAME;
    if (runner.motor->getIsRolling()) {
        float left = ROLL_SECONDS - static_cast<float>(engine.time().time() - lastRollPress);
        earliest = std::max(earliest, left + FRAME);
    }
    // A roll may start any time up to just before the thing: it must fit under one roll, and the
    // latest start must not come before the runner can roll again.
    return t.in - ROLL_MARGIN >= earliest &&
           t.out - t.in + 2.0f * ROLL_MARGIN <= ROLL_SECONDS - 0.06f;
}

bool Autopilot::PassableInLane(const Runner& runner, const Threat& threat) const {
    if (threat.kind == ThreatKind::Jumpable) return CanJump(runner, threat);
    if (threat.kind == ThreatKind::Rollable)
        return CanRoll(runner, threat) || CanJump(runner, threat);
    return false;
}

Autopilot::LaneView Autopilot::ViewLane(const Runner& runner, const std::vector<Threat>& threats,
                                        int lane) const {
    LaneView view{HORIZON, HORIZON};
    for (const Threat& threat : threats) {
        // The monkey turns after the runner; it is played out on its own (DodgeMonkey).
        if (threat.kind == ThreatKind::Homing) continue;
        Timing t = TimeTo(threat, runner.position, runner.speed);
        // Something a while ahead meets a runner settled in the lane, no longer leaning; so does
        // anything in the lane of a runner already settled there.
        bool settled = t.in > SETTLE_SECONDS || (lane == runner.lane && runner.settled);
        if (!InLane(threat.box, lane, settled ? SETTLED_CORRIDOR_HALF_WIDTH : CORRIDOR_HALF_WIDTH))
            continue;
        if (t.out < 0.0f || t.in > HORIZON) continue;
        float when = std::max(t.in, 0.0f);
        view.anyIn = std::min(view.anyIn, when);
        // Something already alongside another lane bars the way into it; in the runner's own lane
        // only a jump or a roll under way still passes it.
        bool alongside = t.in < 0.0f && lane != runner.lane;
        if (alongside || !PassableInLane(runner, threat))
            view.blockedIn = std::min(view.blockedIn, when);
    }
    return view;
}

void Autopilot::Plan(const Runner& runner, const std::vector<Threat>& threats,
                     engine::InputFrame& frame) {
    LaneView views[3];
    for (int lane = 0; lane < 3; ++lane) views[lane] = ViewLane(runner, threats, lane);

    int current = runner.lane;
    int target = current;
    // A move across the middle lane meets whatever is in it while crossing, jumpable or not: the
    // body is between lanes and neither jumps nor rolls for it.
    auto score = [&](int lane) {
        float s = views[lane].blockedIn + 0.25f * views[lane].anyIn -
                  0.05f * static_cast<float>(std::abs(lane - current));
        if (std::abs(lane - current) == 2 && views[1].anyIn < CROSS_SECONDS) s -= HORIZON;
        if (lane != current && views[lane].blockedIn < LEAVE_SECONDS) s -= HORIZON;
        return s;
    };
    if (views[current].blockedIn < HORIZON || views[current].anyIn < HORIZON) {
        float best = score(current) + 0.05f;
        for (int lane = 0; lane < 3; ++lane) {
            if (lane != current && score(lane) > best) {
                best = score(lane);
                target = lane;
            }
        }
    }
    bool rollForMonkey = false;
    if (const Threat* monkey = NearestMonkey(runner, threats)) {
        DodgeMonkey(runner, *monkey, views, target, rollForMonkey);
    }
    if (rollForMonkey && target == current && gestures.empty()) {
        ++rollCount;
        lastRollPress = engine.time().time();
        Press(engine::Key::DownArrow, frame);
        return;
    }
    const Threat* next = NearestInLane(runner, threats, current);
    const bool jumpDue =
        next && gestures.empty() && NeedsJump(runner, *next) && JumpNow(runner, *next);
    if (target != current && gestures.empty() && !(jumpDue && !rollForMonkey)) {
        if (rollForMonkey && !options.useSwipes) {
            ++rollCount;
            lastRollPress = engine.time().time();
            Press(engine::Key::DownArrow, frame);
        }
        ChangeLane(target > current ? 1 : -1, frame);
        return;
    }

    // In the lane: the nearest thing that a jump or a roll passes, at the right moment. A jump
    // that is due comes before a lane change (which then follows from the air): the body is still
    // in this lane when the thing arrives.
    if (!next || !gestures.empty()) return;
    if (NeedsJump(runner, *next)) {
        if (jumpDue) {
            ++jumpCount;
            Press(engine::Key::UpArrow, frame);
        }
        return;
    }
    if (next->kind != ThreatKind::Rollable || !runner.grounded || runner.motor->getIsRolling())
        return;
    Timing t = TimeTo(*next, runner.position, runner.speed);
    // As late as it is safe, so the roll ends as late as it can and the lanes stay open till then.
    if (t.in <= ROLL_LEAD && t.in >= ROLL_MARGIN && t.out + ROLL_MARGIN <= ROLL_SECONDS) {
        ++rollCount;
        lastRollPress = engine.time().time();
        Press(engine::Key::DownArrow, frame);
    }
}

const Threat* Autopilot::NearestInLane(const Runner& runner, const std::vector<Threat>& threats,
                                       int lane) const {
    const Threat* next = nullptr;
    float nextIn = HORIZON;
    for (const Threat& threat : threats) {
        if (!InLane(threat.box, lane) || threat.kind == ThreatKind::Homing) continue;
        Timing t = TimeTo(threat, runner.position, runner.speed);
        if (t.out < 0.0f || t.in > nextIn) continue;
        nextIn = t.in;
        next = &threat;
    }
    return next;
}

bool Autopilot::NeedsJump(const Runner& runner, const Threat& threat) const {
    return threat.kind == ThreatKind::Jumpable ||
           (threat.kind == ThreatKind::Rollable && !CanRoll(runner, threat));
}

const Threat* Autopilot::NearestMonkey(const Runner& runner,
                                       const std::vector<Threat>& threats) const {
    const Threat* nearest = nullptr;
    float nearestIn = MONKEY_LOOK_AHEAD;
    for (const Threat& threat : threats) {
        if (threat.kind != ThreatKind::Homing) continue;
        Timing t = TimeTo(threat, runner.position, runner.speed);
        if (t.out < 0.0f || t.in > nearestIn) continue;
        nearestIn = t.in;
        nearest = &threat;
    }
    return nearest;
}

void Autopilot::DodgeMonkey(const Runner& runner, const Threat& monkey, const LaneView (&views)[3],
                            int& target, bool& roll) const {
    RunnerState state;
    state.position = runner.position;
    state.speed = runner.speed;
    state.lane = runner.lane;
    state.verticalSpeed = runner.motor->getDirectionY();
    state.gravity = runner.motor->getGravity();
    state.grounded = runner.grounded;
    if (runner.motor->getIsRolling()) {
        state.rollLeft =
            std::max(0.0f, ROLL_SECONDS - static_cast<float>(engine.time().time() - lastRollPress));
    }
    state.leanLeft =
        runner.motor->getIsStrafingLeft() || runner.motor->getIsStrafingRight() ? 0.1f : 0.0f;
    if (monkeydodge::Passes(state, monkey, {target, false, 0.0f})) return;

    // The lanes in the order the track ahead prefers them.
    int order[3] = {target, 0, 0};
    int filled = 1;
    for (int lane : {1, 0, 2}) {
        if (lane != target) order[filled++] = lane;
    }
    std::sort(order + 1, order + 3,
              [&](int a, int b) { return views[a].blockedIn > views[b].blockedIn; });
    auto allowed = [&](int lane, bool rolling) {
        if (views[lane].blockedIn < MONKEY_LOOK_AHEAD * 0.5f && lane != target) return false;
        if (std::abs(lane - runner.lane) == 2 && views[1].anyIn < CROSS_SECONDS) return false;
        return !rolling || (runner.grounded && !runner.motor->getIsRolling());
    };
    // Waiting is better when acting a little later passes too: the monkey turns after every move.
    for (float delay : {0.1f, 0.2f, 0.3f}) {
        for (int lane : order) {
            for (bool rolling : {false, true}) {
                if (allowed(lane, rolling) &&
                    monkeydodge::Passes(state, monkey, {lane, rolling, delay}))
                    return;
            }
        }
    }
    for (int lane : order) {
        for (bool rolling : {false, true}) {
            if (allowed(lane, rolling) &&
                monkeydodge::Passes(state, monkey, {lane, rolling, 0.0f})) {
                target = lane;
                roll = rolling;
                return;
            }
        }
    }
}

void Autopilot::ChangeLane(int towards, engine::InputFrame& frame) {
    ++laneChanges;
    Press(towards > 0 ? engine::Key::RightArrow : engine::Key::LeftArrow, frame);
}

void Autopilot::Press(engine::Key key, engine::InputFrame& frame) {
    if (!options.useSwipes) {
        frame.keysDown.insert(key);
        return;
    }
    glm::vec2 from(engine.application().screenWidth() * 0.5f,
                   engine.application().screenHeight() * 0.35f);
    glm::vec2 travel{0.0f};
    switch (key) {
        case engine::Key::RightArrow:
            travel = {SWIPE_PIXELS, 0.0f};
            break;
        case engine::Key::LeftArrow:
            travel = {-SWIPE_PIXELS, 0.0f};
            break;
        case engine::Key::UpArrow:
            travel = {0.0f, SWIPE_PIXELS};
            break;
        default:
            travel = {0.0f, -SWIPE_PIXELS};
            break;
    }
    // The finger lands this frame; the swipe is recognised on the next, when it has moved.
    frame.touches = {engine::Touch{0, from, {0, 0}, engine::TouchPhase::Began, 1}};
    gestures.push_back(
        {{engine::Touch{0, from + travel, travel, engine::TouchPhase::Moved, 1}}, {}});
    gestures.push_back(
        {{engine::Touch{0, from + travel, {0, 0}, engine::TouchPhase::Ended, 1}}, {}});
}

void Autopilot::QueueTap(glm::vec2 at, int tapCount) {
    gestures.push_back({{engine::Touch{0, at, {0, 0}, engine::TouchPhase::Began, tapCount}}, {}});
    gestures.push_back({{engine::Touch{0, at, {0, 0}, engine::TouchPhase::Ended, tapCount}}, {}});
}

void Autopilot::ThrowCoconutIfUseful(const std::vector<Threat>& threats, const Runner& runner) {
    PlayerData* profile = PlayerData::instance.get();
    if (!profile || profile->getNoOfCoconut() <= 0 || !gestures.empty()) return;
    if (engine.time().time() - lastThrow < THROW_PAUSE) return;
    bool monkeyAhead = std::any_of(threats.begin(), threats.end(), [&](const Threat& threat) {
        return threat.kind == ThreatKind::Homing && threat.box.min.z > runner.position.z + 4.0f;
    });
    if (!monkeyAhead) return;
    // A double tap where no button is, so only the game reads it.
    glm::vec2 at(engine.application().screenWidth() * 0.5f,
                 engine.application().screenHeight() * 0.5f);
    if (engine.ui().ButtonAt(at)) at.y *= 0.6f;
    lastThrow = engine.time().time();
    ++throwCount;
    QueueTap(at, 2);
}

bool Autopilot::TapRevive() {
    GameManager* run = GameManager::instance.get();
    PlayerData* profile = PlayerData::instance.get();
    if (!run || !profile || profile->getNoOfCowrie() < 1) return false;
    if (engine.time().unscaledTime() - lastReviveTap < REVIVE_TAP_PAUSE) return false;
    engine::Button* button = run->buttonSaveMeCowry.get();
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    engine::Rect rect = engine::Widget::Of(button->gameObject()).ScreenRect();
    lastReviveTap = engine.time().unscaledTime();
    ++reviveTaps;
    QueueTap(rect.center(), 1);
    return true;
}
