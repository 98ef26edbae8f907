/*
 * Turns an animator's flags and the object's own movement into joint angles, with no stored
 * animation clips. Start looks up the joints and their rest positions; after that, each LateUpdate
 * measures ground speed, ages the flags, builds a target pose for the chosen style, eases the
 * current pose towards it and writes the result to the joints. The target is rebuilt from zero on
 * each such frame, so only the current pose, the flag ages, the stride phase, the smoothed speed
 * and the clock carry over. Later steps inside a pose overwrite or add to earlier ones, so their
 * order decides which move wins.
 */
#include "content/art/FigurePoser.h"

#include <algorithm>
#include <cmath>

#include "content/art/FigureRig.h"
#include "engine/Animator.h"
#include "engine/Engine.h"

namespace art {

namespace {

constexpr float TAU = 6.28318531f;
// Share of the gap to the target closed per second, used as an exponent: at 60 frames a second one
// frame closes 1 - exp(-16/60), about 23 percent.
constexpr float BLEND_RATE = 16.0f;
// Pace assumed for alwaysRun models that stand still. It gives 0.9 + 13 * 0.075 = 1.875 strides a
// second instead of the slowest cadence.
constexpr float STILL_RUN_SPEED = 13.0f;

// 0 → 1 → 0 over `length` seconds, smooth at both ends.
float Bump(double t, double length) {
    // Outside the span the sine would go on into negative values. The cut also lets a caller delay
    // a bump by passing t - 1.2, which stays 0 until 1.2 seconds have gone.
    if (t <= 0.0 || t >= length) return 0.0f;
    return static_cast<float>(std::sin(t / length * 3.14159265));
}

// 1 at first, fading to 0 after `length` seconds.
float Fade(double t, double length) {
    // Past its length the line would fall below zero and bring a faded swing back mirrored and
    // growing, so it stops at 0.
    return t >= length ? 0.0f : static_cast<float>(1.0 - t / length);
}

// Climbs from 0 to 1 over `length` seconds and then holds at 1, so a move driven by it keeps its
// end pose while its flag stays on. The length must not be zero.
float Ramp(double t, double length) {
    return std::clamp(static_cast<float>(t / length), 0.0f, 1.0f);
}

// Eases a 0 to 1 value in and out: 0.25 becomes about 0.16, and 0.5 stays 0.5. It doesn't clamp,
// so callers pass values already kept between 0 and 1.
float Smooth(float x) {
    return x * x * (3.0f - 2.0f * x);
}

// Brings an angle into -180 up to, but not including, 180: 350 gives 530, then 170, then -10.
float Wrap(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its input, so angles below -180 need one more turn to land in the
    // range.
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

// The position in this list selects the case in ZuruzareAttacks, so the two must keep the same
// order. LateUpdate also refers to "FourthStickAttack" by name.
const char* const ZURUZARE_ATTACKS[] = {
    "FirstAttack",      "SecondAttack",      "ThirdAttack",
    "FourthAttack",     "FirstStickAttack",  "SecondStickAttack",
    "ThirdStickAttack", "FourthStickAttack", "FifthStickAttack"};

// Gestures walks this list in order and picks the pose by comparing the name, so an entry without
// a matching branch there moves nothing.
const char* const GESTURES[] = {"angryGesture",        "acknowledging",     "shakingHeadNo",
                                "relievedSigh",        "sarcasticHeadNod",  "annoyedHeadShake",
                                "beingCocky",          "dismissingGesture", "happyHandGesture",
                                "weightShift",         "lengthyHeadNod",    "hardHeadNod",
                                "thoughtfulHeadShake", "headNodYes"};

// Sets only the arms, with the z tilts mirrored between left and right. The gestures that use it
// add their own head and torso.
void HandsOnHips(FigurePose& pose) {
    pose.armLeft = {15, 0, -38};
    pose.forearmLeft = {-25, 0, 75};
    pose.armRight = {15, 0, 38};
    pose.forearmRight = {-25, 0, -75};
}

}  // namespace

// WitchPose reads these by index, so changing the order would swap which pose each flag shows.
const std::array<const char*, 3> FigurePoser::WITCH_ATTACK_FLAGS = {"witchShootArrow", "witchCurse",
                                                                    "witchCallLightning"};

// Remembers the joint's local position as its rest, to which Apply adds shifts. It therefore has
// to run before the first Apply moves anything. A path that isn't found gives an empty joint,
// which Apply skips.
FigurePoser::Joint FigurePoser::Find(const char* path) {
    Joint joint;
    if (engine::Transform* found = transform().Find(path)) {
        joint.object = &found->gameObject();
        joint.rest = found->localPosition();
    }
    return joint;
}

void FigurePoser::Start() {
    animator = GetComponent<engine::Animator>();
    body = Find(FigureRig::BODY);
    torso = Find(FigureRig::TORSO);
    head = Find(FigureRig::HEAD);
    armLeft = Find(FigureRig::ARM_LEFT);
    forearmLeft = Find(FigureRig::FOREARM_LEFT);
    armRight = Find(FigureRig::ARM_RIGHT);
    forearmRight = Find(FigureRig::FOREARM_RIGHT);
    legLeft = Find(FigureRig::LEG_LEFT);
    shinLeft = Find(FigureRig::SHIN_LEFT);
    legRight = Find(FigureRig::LEG_RIGHT);
    shinRight = Find(FigureRig::SHIN_RIGHT);
    tail = Find("Model/Body/Tail");
    // Starting from the real position keeps the first LateUpdate from measuring a leap from the
    // origin as a burst of speed.
    lastPosition = transform().position();
    hasLastPosition = true;
}

bool FigurePoser::Flag(const char* name) const {
    engine::Animator* anim = animator.get();
    return anim && anim->GetBool(name);
}

// Seconds the flag has been on, as counted by TrackFlags. A flag that is off or not yet tracked
// gives 0, the same as one just raised, so callers check Flag first.
double FigurePoser::Since(const std::string& name) const {
    auto found = flagTimes.find(name);
    return found == flagTimes.end() ? 0.0 : found->second;
}

void FigurePoser::TrackFlags(float dt) {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    for (const auto& [name, on] : anim->allFlags()) {
        auto found = flagTimes.find(name);
        if (!on) {
            if (found != flagTimes.end()) flagTimes.erase(found);
        } else if (found == flagTimes.end()) {
            flagTimes.emplace(name, 0.0);
        } else {
            found->second += dt;
        }
    }
}

void FigurePoser::LateUpdate() {
    engine::Animator* anim = animator.get();
    // A caught runner falls while the run's clock stands still, so the fall keeps real time.
    const bool falling = anim && anim->GetBool("playerDie");
    float scaled = falling ? engine().time().unscaledDeltaTime() : engine().time().deltaTime();
    float dt = scaled * (anim ? anim->speed() : 1.0f);
    glm::vec3 position = transform().position();
    if (scaled > 0.0f && hasLastPosition) {
        // Height is left out, so jumping or falling straight down doesn't count as running.
        glm::vec2 moved{position.x - lastPosition.x, position.z - lastPosition.z};
        // Divided by the frame time without the animator's speed, because this is how fast the
        // object really travels.
        float measured = glm::length(moved) / scaled;
        // Closes part of the gap each frame, about 13 percent at 60 frames a second, so an uneven
        // frame doesn't jerk the cadence. The cap at 1 prevents overshoot on long frames.
        speed += (measured - speed) * std::min(1.0f, scaled * 8.0f);
    }
    // Updated even on frames that stop at the next check, so a move made while time stands still
    // isn't counted as speed once it resumes.
    lastPosition = position;
    if (dt <= 0.0f) return;
    clock += dt;
    // Comes before Target, so that a flag raised this frame already has its age entry when the
    // poses ask for it.
    TrackFlags(dt);
    FigurePose target = Target(dt);
    // The exponential makes the easing depend on elapsed time rather than on the number of frames:
    // two half-length steps close as much of the gap as one full step.
    current.BlendTowards(target, 1.0f - std::exp(-BLEND_RATE * dt));
    // These two moves drive a body angle up to 360. Wrapping in the middle would turn 190 into
    // -170, and the next blend towards, say, 200 would spin the body back the long way.
    bool spinning = Flag("playerRoll") || Flag("FourthStickAttack");
    if (!spinning) {
        current.body.x = Wrap(current.body.x);
        current.body.y = Wrap(current.body.y);
    }
    Apply();
}

// Advances the stride and picks the pose for the style. The Zuruzare and the witch start from the
// runner's pose, so the runner's flags move them too, and their own changes go on top.
FigurePose FigurePoser::Target(float dt) {
    engine::Animator* anim = animator.get();
    bool sprinting = anim && anim->currentState() == "playerSprint";
    bool running = alwaysRun || sprinting || speed > 0.5f;
    float pace = alwaysRun && speed < 0.5f ? STILL_RUN_SPEED : speed;
    // Cadence in strides a second grows with pace but stays between 1.2, reached at a pace of 4,
    // and 3.6, reached at 36. The monkey's factor comes after the clamp and can go beyond it.
    float cycles = std::clamp(0.9f + pace * 0.075f, 1.2f, 3.6f);
    if (style == Style::Monkey) cycles *= 1.4f;
    // Adding to a phase, rather than computing it from the clock, keeps the legs from jumping when
    // the pace changes.
    phase = std::fmod(phase + dt * cycles * TAU, TAU);
    switch (style) {
        case Style::Monkey:
            return MonkeyPose(running);
        case Style::Witch: {
            // Passing false keeps her legs out of the run cycle even while she moves, since
            // WitchPose makes her hover.
            FigurePose pose = RunnerPose(false);
            WitchPose(pose);
            return pose;
        }
        case Style::Zuruzare: {
            FigurePose pose = RunnerPose(running);
            // The stoop is added before the attacks, because several of them set the torso's angle
            // outright and must win.
            pose.torso.x += 12.0f;
            pose.head.x -= 8.0f;
            ZuruzareAttacks(pose);
            return pose;
        }
        case Style::Runner:
            break;
    }
    return RunnerPose(running);
}

// Builds the pose in layers: run cycle or idle first, then at most one whole-body state, then roll
// or jump, then stagger, throw and strafe leans. The whole-body states start again from an empty
// pose, so no leftover stride shows through. Limbs hang down from their joints, so a negative x
// swings them forward, while a positive x leans the upright torso forward.
FigurePose FigurePoser::RunnerPose(bool running) {
    FigurePose pose;
    const auto t = static_cast<float>(clock);
    if (running) {
        float s = std::sin(phase), c = std::cos(phase);
        pose.legLeft.x = -42.0f * s;
        pose.legRight.x = 42.0f * s;
        // The knee folds up to 90 degrees while its leg swings forward and keeps a slight 15
        // degree bend while the leg moves back.
        pose.shinLeft.x = 15.0f + 75.0f * std::max(0.0f, c);
        pose.shinRight.x = 15.0f + 75.0f * std::max(0.0f, -c);
        pose.armLeft = {45.0f * s, 0, -8};
        pose.armRight = {-45.0f * s, 0, 8};
        pose.forearmLeft.x = -75.0f;
        pose.forearmRight.x = -75.0f;
        pose.torso = {12.0f, 8.0f * s, 0};
        pose.head.x = -8.0f;
        // Using the absolute value gives two bobs per stride: up 0.03 as the legs pass each other,
        // down 0.04 at full stretch.
        pose.bodyShift.y = 0.07f * std::abs(c) - 0.04f;
    } else {
        pose.torso.x = std::sin(t * 2.0f) * 1.5f;
        pose.head.x = std::sin(t * 2.0f + 1.0f) * 1.5f;
        pose.armLeft = {0, 0, -7};
        pose.armRight = {0, 0, 7};
        pose.forearmLeft.x = -10.0f;
        pose.forearmRight.x = -10.0f;
        Gestures(pose);
    }
    if (Flag("playerDie")) {
        // Flat on the back across the track, arms thrown out.
        pose = FigurePose{};
        pose.body = {-88.0f, 0, 6};
        pose.bodyShift = {0, -0.78f, -0.55f};
        pose.head.x = 10.0f;
        pose.armLeft = {-30, 0, -75};
        pose.armRight = {-20, 0, 80};
        pose.forearmLeft.x = -20.0f;
        pose.forearmRight.x = -35.0f;
        pose.legLeft = {-8, 0, -10};
        pose.legRight = {-22, 0, 8};
        pose.shinLeft.x = 20.0f;
        pose.shinRight.x = 45.0f;
    } else if (Flag("startPiloting")) {
        pose = FigurePose{};
        pose.bodyShift = {0, -0.28f + std::sin(t * 3.0f) * 0.04f, 0};
        pose.legLeft = {-80, 0, -12};
        pose.legRight = {-80, 0, 12};
        pose.shinLeft.x = 65.0f;
        pose.shinRight.x = 65.0f;
        pose.torso.x = 28.0f;
        pose.head.x = -22.0f;
        pose.armLeft = {-62, 0, 10};
        pose.armRight = {-62, 0, -10};
        pose.forearmLeft.x = -25.0f;
        pose.forearmRight.x = -25.0f;
    } else if (Flag("startSkateboard")) {
        pose = FigurePose{};
        float sway = std::sin(t * 2.5f);
        pose.bodyShift = {0, 0.04f, 0};
        pose.body = {0, 62, sway * 4.0f};
        // Turns the head back against the sideways stance, 62 - 55, so the face still points
        // nearly down the track.
        pose.head.y = -55.0f;
        pose.torso.x = 14.0f;
        pose.legLeft = {-18, 0, -16};
        pose.legRight = {-18, 0, 16};
        pose.shinLeft.x = 34.0f;
        pose.shinRight.x = 34.0f;
        // Both arms add the sway with the same sign, so they tip together like a balancing pole;
        // in the falling pose the signs differ and the arms flap.
        pose.armLeft = {-10, 0, -68 + sway * 8.0f};
        pose.armRight = {-10, 0, 68 + sway * 8.0f};
    } else if (Flag("fallingIdle")) {
        pose = FigurePose{};
        pose.armLeft = {-165, 0, -25 + std::sin(t * 9.0f) * 15.0f};
        pose.armRight = {-165, 0, 25 - std::sin(t * 9.0f) * 15.0f};
        pose.legLeft.x = std::sin(t * 7.0f) * 25.0f;
        pose.legRight.x = -std::sin(t * 7.0f) * 25.0f;
        pose.shinLeft.x = 35.0f;
        pose.shinRight.x = 35.0f;
        pose.torso.x = -10.0f;
        pose.head.x = -15.0f;
    }
    if (Flag("playerRoll")) {
        // A forward tumble low to the ground, then curled until the roll ends.
        float p = Smooth(Ramp(Since("playerRoll"), 0.6));
        pose.body = {360.0f * p, 0, 0};
        pose.bodyShift = {0, -0.5f, 0};
        pose.torso.x = 50.0f;
        pose.head.x = 30.0f;
        pose.legLeft = {-115, 0, -5};
        pose.legRight = {-115, 0, 5};
        pose.shinLeft.x = 140.0f;
        pose.shinRight.x = 140.0f;
        pose.armLeft = {-65, 0, -10};
        pose.armRight = {-65, 0, 10};
        pose.forearmLeft.x = -95.0f;
        pose.forearmRight.x = -95.0f;
    } else if (Flag("playerJump") && !Flag("startPiloting")) {
        float lift = Smooth(Ramp(Since("playerJump"), 0.15));
        // Starting from a copy keeps whatever the jump doesn't set, such as the sideways turn on
        // the skateboard. The pose is half way to the jump after 0.075 seconds.
        FigurePose jump = pose;
        jump.legLeft = {-65, 0, -4};
        jump.shinLeft.x = 95.0f;
        jump.legRight = {-20, 0, 4};
        jump.shinRight.x = 55.0f;
        jump.armLeft = {-150, 0, -22};
        jump.armRight = {-150, 0, 22};
        jump.forearmLeft.x = -15.0f;
        jump.forearmRight.x = -15.0f;
        jump.torso = {6, 0, 0};
        jump.bodyShift = {0, 0, 0};
        pose.BlendTowards(jump, lift);
    }
    if (Flag("stagger")) {
        double since = Since("stagger");
        // The wobble dies out within 0.8 seconds, but the backward lean and spread arms remain
        // until the flag goes off.
        float wobble = static_cast<float>(std::sin(since * 18.0)) * Fade(since, 0.8);
        pose.body.z += wobble * 14.0f;
        pose.torso.x -= 22.0f;
        pose.head = {-18, wobble * 20.0f, 0};
        pose.armLeft = {-40, 0, -70 + wobble * 25.0f};
        pose.armRight = {-40, 0, 70 - wobble * 25.0f};
        pose.forearmLeft.x = -30.0f;
        pose.forearmRight.x = -30.0f;
    }
    if (Flag("throw")) {
        float q = Ramp(Since("throw"), 0.45);
        // Winds the arm back to 75 degrees in the first 35 percent, then whips it forward to -170.
        // Both halves give 75 where they meet, so the arm doesn't jump. Coming after the stagger,
        // it takes the right arm over from it.
        pose.armRight.x =
            q < 0.35f ? 75.0f * (q / 0.35f) : 75.0f - 245.0f * Smooth((q - 0.35f) / 0.65f);
        pose.armRight.z = 12.0f;
        pose.forearmRight.x = q < 0.35f ? -60.0f : -15.0f;
        pose.torso.y = -25.0f + 50.0f * q;
    }
    if (Flag("strafeRight")) {
        // Adds to the tilt already there, so a strafe works on top of other poses and the two
        // directions cancel if both flags are on. The head tilts partly back towards upright.
        pose.body.z -= 14.0f;
        pose.head.z += 8.0f;
    }
    if (Flag("strafeLeft")) {
        pose.body.z += 14.0f;
        pose.head.z -= 8.0f;
    }
    return pose;
}

// Applies every raised gesture in list order, so a later one overwrites the joints it shares with
// an earlier one. RunnerPose calls it only in the idle branch, so running hides gestures.
void FigurePoser::Gestures(FigurePose& pose) const {
    for (const char* gesture : GESTURES) {
        if (!Flag(gesture)) continue;
        const double t = Since(gesture);
        const std::string name = gesture;
        const auto wave = [&](double rate) { return static_cast<float>(std::sin(t * rate)); };
        if (name == "angryGesture") {
            pose.armRight = {-45.0f + wave(14) * 15.0f * Fade(t, 2.5), 0, 10};
            pose.forearmRight.x = -110.0f;
            pose.armLeft = {-20, 0, -20};
            pose.forearmLeft.x = -100.0f;
            pose.head.x = 10.0f;
            pose.torso.x += 6.0f;
        } else if (name == "acknowledging") {
            pose.armRight = {-100.0f * Bump(t, 1.6), 0, 10};
            pose.head.x = 15.0f * Bump(t, 0.8);
        } else if (name == "shakingHeadNo") {
            pose.head.y = wave(10) * 28.0f * Fade(t, 2.0);
        } else if (name == "relievedSigh") {
            // Two bumps in a row: the head lifts for 1.2 seconds, then sinks for the next 1.4.
            pose.head.x = -20.0f * Bump(t, 1.2) + 15.0f * Bump(t - 1.2, 1.4);
            pose.torso.x = -8.0f * Bump(t, 1.2) + 6.0f * Bump(t - 1.2, 1.4);
            pose.armLeft.z = -3.0f;
            pose.armRight.z = 3.0f;
        } else if (name == "sarcasticHeadNod") {
            pose.head = {wave(3) * 15.0f * Fade(t, 3.0), 0, 12};
        } else if (name == "annoyedHeadShake") {
            HandsOnHips(pose);
            pose.head.y = wave(14) * 16.0f * Fade(t, 2.0);
        } else if (name == "beingCocky") {
            HandsOnHips(pose);
            pose.torso.x = -8.0f;
            pose.head = {-15, 12, 0};
        } else if (name == "dismissingGesture") {
            pose.armRight = {-50, 0, 85.0f * Bump(t, 1.4)};
            pose.forearmRight.x = -30.0f;
            pose.head.y = -20.0f * Bump(t, 1.4);
        } else if (name == "happyHandGesture") {
            float fade = Fade(t, 3.0);
            pose.armLeft = {-160.0f * fade, 0, -20 + wave(10) * 22.0f * fade};
            pose.armRight = {-160.0f * fade, 0, 20 - wave(10) * 22.0f * fade};
            pose.bodyShift.y = std::abs(wave(10)) * 0.05f * fade;
        } else if (name == "weightShift") {
            pose.bodyShift.x = wave(2) * 0.05f;
            pose.body.z = wave(2) * 4.0f;
        } else if (name == "lengthyHeadNod") {
            pose.head.x = wave(2.5) * 18.0f * Fade(t, 3.5);
        } else if (name == "hardHeadNod") {
            // Dropping the negative half of the wave makes separate downward nods with pauses
            // between them.
            pose.head.x = std::max(0.0f, wave(8)) * 30.0f * Fade(t, 1.2);
        } else if (name == "thoughtfulHeadShake") {
            pose.armRight = {-55, 0, 15};
            pose.forearmRight = {-135, 0, -20};
            pose.head = {8, wave(3) * 15.0f, 0};
        } else if (name == "headNodYes") {
            pose.head.x = wave(7) * 16.0f * Fade(t, 2.0);
        }
    }
}

void FigurePoser::ZuruzareAttacks(FigurePose& pose) const {
    for (std::size_t i = 0; i < std::size(ZURUZARE_ATTACKS); ++i) {
        if (!Flag(ZURUZARE_ATTACKS[i])) continue;
        const double t = Since(ZURUZARE_ATTACKS[i]);
        // Each attack repeats its blow twice in its 1.7 s.
        const float q = static_cast<float>(std::fmod(t, 0.85) / 0.85);
        // Rises to 1 at 40 percent of a blow and eases back over the rest. At t = 1.19 the second
        // blow is 0.34 seconds in, q is 0.4 and the strike is at its peak.
        const float strike = q < 0.4f ? Smooth(q / 0.4f) : 1.0f - Smooth((q - 0.4f) / 0.6f);
        switch (i) {
            case 0:
                pose.armRight = {-130.0f * strike, 0, 20.0f + 50.0f * strike};
                pose.forearmRight.x = -20.0f;
                pose.torso.y = -30.0f * strike;
                break;
            case 1:
                pose.armLeft = {-130.0f * strike, 0, -20.0f - 50.0f * strike};
                pose.forearmLeft.x = -20.0f;
                pose.torso.y = 30.0f * strike;
                break;
            case 2:
                pose.armLeft = {-170.0f + 120.0f * strike, 0, -10};
                pose.armRight = {-170.0f + 120.0f * strike, 0, 10};
                pose.torso.x = 10.0f + 30.0f * strike;
                break;
            case 3:
                pose.torso.x = 20.0f + 25.0f * strike;
                pose.armLeft = {-95, 0, -25.0f + 20.0f * strike};
                pose.armRight = {-95, 0, 25.0f - 20.0f * strike};
                pose.forearmLeft.x = -10.0f;
                pose.forearmRight.x = -10.0f;
                pose.bodyShift.z = 0.4f * strike;
                break;
            case 4:
                pose.armRight = {-175.0f + 135.0f * strike, 0, 8};
                pose.forearmRight.x = -30.0f + 20.0f * strike;
                pose.torso.x = 5.0f + 25.0f * strike;
                break;
            case 5:
                pose.armRight = {-90, 0, 100.0f - 130.0f * strike};
                pose.forearmRight.x = -10.0f;
                pose.torso.y = 35.0f - 70.0f * strike;
                break;
            case 6:
                pose.armRight = {-90.0f, 0, 5};
                pose.forearmRight.x = -70.0f + 70.0f * strike;
                pose.bodyShift.z = 0.35f * strike;
                pose.torso.x = 10.0f + 15.0f * strike;
                break;
            case 7:
                // Follows t rather than q, so the body makes one full turn in 0.8 seconds and
                // doesn't start over with the second blow.
                pose.body.y = 360.0f * Smooth(Ramp(t, 0.8));
                pose.armRight = {-80, 0, 80};
                pose.forearmRight.x = -5.0f;
                break;
            case 8:
                pose.armLeft = {-175.0f + 110.0f * strike, 0, 15};
                pose.armRight = {-175.0f + 110.0f * strike, 0, -15};
                pose.forearmLeft.x = -20.0f;
                pose.forearmRight.x = -20.0f;
                pose.torso.x = 35.0f * strike;
                break;
            default:
                break;
        }
    }
}

void FigurePoser::WitchPose(FigurePose& pose) const {
    const auto t = static_cast<float>(clock);
    // Replaces the idle height with a hover between 0.07 and 0.23 above rest.
    pose.bodyShift.y = 0.15f + std::sin(t * 2.2f) * 0.08f;
    pose.armLeft = {-20, 0, -15};
    pose.armRight = {-20, 0, 15};
    pose.forearmLeft.x = -40.0f;
    pose.forearmRight.x = -40.0f;
    if (Flag(WITCH_ATTACK_FLAGS[0])) {
        // Bow held out in the left hand, the right hand draws the string back and lets go.
        float q = Ramp(Since(WITCH_ATTACK_FLAGS[0]), 1.2);
        pose.armLeft = {-90, 0, -5};
        pose.forearmLeft.x = 0.0f;
        // The string is fully drawn after 0.84 of the 1.2 seconds, and the hand returns during the
        // remaining 0.36.
        float draw = q < 0.7f ? Smooth(q / 0.7f) : 1.0f - Smooth((q - 0.7f) / 0.3f);
        pose.armRight = {-90, 0, 10.0f + 25.0f * draw};
        pose.forearmRight = {-100.0f * draw, 0, 0};
        pose.torso.y = 15.0f * draw;
    } else if (Flag(WITCH_ATTACK_FLAGS[1])) {
        float shake = std::sin(t * 16.0f);
        pose.armLeft = {-140, 0, -40 + shake * 10.0f};
        pose.armRight = {-140, 0, 40 - shake * 10.0f};
        pose.head.x = -25.0f;
        pose.torso.x = -10.0f + shake * 3.0f;
    } else if (Flag(WITCH_ATTACK_FLAGS[2])) {
        float rise = Smooth(Ramp(Since(WITCH_ATTACK_FLAGS[2]), 0.6));
        pose.armLeft = {-175.0f * rise, 0, -10};
        pose.armRight = {-175.0f * rise, 0, 10};
        pose.forearmLeft.x = 0.0f;
        pose.forearmRight.x = 0.0f;
        pose.head.x = -30.0f * rise;
        // Added to the hover, so she keeps bobbing while raised.
        pose.bodyShift.y += 0.3f * rise;
    }
}

// The arms serve as front legs. Each pair swings almost together, with slightly different reach,
// and the front pair moves against the back pair, which gives a bounding gait. Standing still
// keeps 15 percent of the stride.
FigurePose FigurePoser::MonkeyPose(bool running) const {
    FigurePose pose;
    const auto t = static_cast<float>(clock);
    float s = std::sin(phase), c = std::cos(phase);
    float stride = running ? 1.0f : 0.15f;
    // Monkeys carry their chests high, the front legs longer than the back.
    pose.body.x = -14.0f + 8.0f * s * stride;
    pose.bodyShift.y = running ? 0.12f * std::max(0.0f, s) : 0.0f;
    pose.armLeft.x = -38.0f * s * stride;
    pose.armRight.x = -32.0f * s * stride;
    pose.legLeft.x = 40.0f * s * stride;
    pose.legRight.x = 34.0f * s * stride;
    pose.shinLeft.x = -25.0f * std::max(0.0f, c) * stride;
    pose.shinRight.x = -25.0f * std::max(0.0f, c) * stride;
    pose.head = {-6.0f * s * stride, std::sin(t * 1.3f) * 12.0f, 0};
    // Not scaled by the stride, so the tail keeps swaying at full width when the monkey stands.
    pose.tail = {20.0f + 15.0f * c, std::sin(t * 3.0f) * 25.0f, 0};
    return pose;
}

// Writes the current pose to the joints. Positions are set from the stored rest plus the shift, so
// shifts don't pile up from frame to frame. Only the body is shifted, and its children follow.
void FigurePoser::Apply() {
    auto turn = [](const Joint& joint, glm::vec3 euler, glm::vec3 shift = glm::vec3(0.0f)) {
        engine::GameObject* object = joint.object.get();
        // Models differ in their parts, for instance in having a tail, so a joint that wasn't
        // found is passed over.
        if (!object) return;
        object->transform().setLocalRotation(glm::quat(glm::radians(euler)));
        object->transform().setLocalPosition(joint.rest + shift);
    };
    turn(body, current.body, current.bodyShift);
    turn(torso, current.torso);
    turn(head, current.head);
    turn(armLeft, current.armLeft);
    turn(forearmLeft, current.forearmLeft);
    turn(armRight, current.armRight);
    turn(forearmRight, current.forearmRight);
    turn(legLeft, current.legLeft);
    turn(shinLeft, current.shinLeft);
    turn(legRight, current.legRight);
    turn(shinRight, current.shinRight);
    turn(tail, current.tail);
}

}  // namespace art
