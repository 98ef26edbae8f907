/*
 * Predicts whether a dodge works by simulating it in steps of 1/60 second. A step applies the plan
 * once its delay is over, moves the runner, moves the monkey towards the runner's new position,
 * then tests their boxes for contact. It works on copies of the given state, so several plans can
 * be tried from the same start.
 */
#include "autopilot/MonkeyDodge.h"

#include <algorithm>
#include <cmath>

#include "motion/MonkeyAttack.h"
#include "motion/PlayerMotor.h"

namespace monkeydodge {

namespace {

constexpr float LANE_X[3] = {-1.6f, 0.0f, 1.6f};
constexpr float STEP = 1.0f / 60.0f;
constexpr float LOOK_AHEAD = 1.6f;
constexpr float RUNNER_HALF = 0.4f;
// How much a leaning runner's volume grows sideways and along the track.
constexpr float LEAN_GROWTH = 0.14f;
constexpr float MARGIN = 0.08f;
constexpr float STEERING_GAIN = 12.0f;
// The standing runner's origin above the track.
constexpr float GROUND_ORIGIN = 0.07f;

// Boxes less than 0.08 apart on every axis already count as touching, so near misses fail a plan.
bool Touch(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min.x < b.max.x + MARGIN && a.max.x > b.min.x - MARGIN && a.min.y < b.max.y + MARGIN &&
           a.max.y > b.min.y - MARGIN && a.min.z < b.max.z + MARGIN && a.max.z > b.min.z - MARGIN;
}

engine::Bounds RunnerBox(glm::vec3 at, bool rolling, bool leaning) {
    glm::vec3 centre = rolling ? PlayerMotor::ROLLING_CENTER : PlayerMotor::STANDING_CENTER;
    float height = rolling ? PlayerMotor::ROLLING_HEIGHT : PlayerMotor::STANDING_HEIGHT;
    float half = RUNNER_HALF + (leaning ? LEAN_GROWTH : 0.0f);
    glm::vec3 reach{half, height * 0.5f, half};
    return {at + centre - reach, at + centre + reach};
}

}  // namespace

bool Passes(const RunnerState& start, const Threat& monkey, const DodgePlan& plan) {
    glm::vec3 runner = start.position;
    float vy = start.verticalSpeed;
    bool airborne = !start.grounded;
    int lane = start.lane;
    float rollLeft = start.rollLeft;
    float leanLeft = start.leanLeft;
    glm::vec3 prey = monkey.origin;
    const glm::vec3 low = monkey.box.min - monkey.origin;
    const glm::vec3 high = monkey.box.max - monkey.origin;
    bool acted = false;
    for (float t = 0.0f; t < LOOK_AHEAD; t += STEP) {
        // The small tolerance makes up for rounding in t: a delay of 0.1 takes effect on the
        // seventh step, at t = 6/60. plan.lane indexes LANE_X, so it must be 0 to 2.
        if (!acted && t + 1e-4f >= plan.delay) {
            acted = true;
            if (plan.lane != lane) leanLeft = static_cast<float>(PlayerMotor::LEAN_SECONDS);
            lane = plan.lane;
            if (plan.roll && rollLeft <= 0.0f)
                rollLeft = static_cast<float>(PlayerMotor::ROLL_SECONDS);
        }
        // A step closes 12/60 = 0.2 of the remaining gap: from x 0 towards 1.6 the runner reaches
        // 0.32, then 0.576.
        runner.x += (LANE_X[lane] - runner.x) * std::min(1.0f, STEERING_GAIN * STEP);
        runner.z += start.speed * STEP;
        if (airborne) {
            vy += start.gravity * STEP;
            runner.y += vy * STEP;
            // The vy test keeps a jump that has just left the ground from being taken as landed.
            if (runner.y <= GROUND_ORIGIN && vy < 0.0f) {
                runner.y = GROUND_ORIGIN;
                airborne = false;
            }
        }
        // The monkey moves straight at the runner by its own pace, never past it.
        glm::vec3 gap = runner - prey;
        float distance = glm::length(gap);
        float pace = MonkeyAttack::RUSH_SPEED * STEP;
        // Within one pace the monkey is put on the runner, which also keeps a zero distance out of
        // the division.
        prey = distance <= pace ? runner : prey + gap * (pace / distance);

        engine::Bounds body = RunnerBox(runner, rollLeft > 0.0f, leanLeft > 0.0f);
        if (Touch(body, {prey + low, prey + high})) return false;
        if (prey.z + high.z < runner.z - 1.0f) return true;
        rollLeft -= STEP;
        leanLeft -= STEP;
    }
    // Reaching the end of the look-ahead untouched counts as a pass, even if the monkey is still
    // on its way.
    return true;
}

}  // namespace monkeydodge
