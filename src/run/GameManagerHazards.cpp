/*
 * Brings the run's dangers into the scene, the witch with her lightning or arrow, the monkey and
 * the falling tree, and lets the runner throw coconuts. A spawn copies a template and keeps the
 * copy in a clone field; for the witch and her weapons it also books a delayed call that destroys
 * what that field then holds. A missing template means a skipped spawn, not a failure. isThrowing
 * marks a throw in progress and is shared by CoconutAttack and the animation coroutine.
 */
#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "motion/PlayerMotor.h"
#include "motion/RunSupport.h"
#include "motion/WitchChaserMotor.h"
#include "run/GameManager.h"

using runsupport::Profile;

namespace {

constexpr float LIGHTNING_HEIGHT = 6.0f;
constexpr float LIGHTNING_AHEAD = 12.0f;
// The bolt comes down at least this many seconds of running ahead: 12 is enough at the start,
// not at the top speed, where a bolt in the lane beside a cart could not be escaped.
constexpr float LIGHTNING_WARNING_SECONDS = 0.9f;
constexpr float ARROW_PUSH = 40.0f;
constexpr int ARROW_ATTACK = 0;
constexpr int LIGHTNING_ATTACK = 2;
constexpr float MONKEY_TURN_X = 18.21f;
constexpr float MONKEY_TURN_Y = 215.784f;
constexpr float MONKEY_TURN_Z = 5.587f;
constexpr float THROW_ANIMATION_SPEED = 1.5f;
constexpr double THROW_SECONDS = 0.6;
constexpr float TREE_FALL_SECONDS = 5.0f;

}  // namespace

void GameManager::SpawnWitch() {
    if (!witchPrefab) {
        engine().log().Write("no witch template in the scene");
        return;
    }
    glm::vec3 runnerAt = playerObject ? playerObject->transform().position() : glm::vec3(0.0f);
    // She comes in the runner's lane, even when the runner is between two lanes: a witch astride
    // two lanes would close both, and the row ahead may close the third.
    runnerAt.x = NearestLaneX(runnerAt.x);
    const glm::quat own{1.0f, 0.0f, 0.0f, 0.0f};
    engine::GameObject& witch = engine().Instantiate(
        *witchPrefab, {runnerAt.x, 0.0f, runnerAt.z + witchDistanceFromRunner}, own);
    witchClone = witch;
    // The delayed calls go by method name, so renaming a Destroy method means changing its string
    // here as well.
    Invoke("DestroyWitch", witchExistenceDuration);

    WitchChaserMotor* motor = witch.GetComponent<WitchChaserMotor>();
    // Without a motor the index falls back to 1, which matches neither branch below, so the witch
    // comes alone. The same happens when the chosen weapon has no template.
    int attack = motor ? motor->getWitchAttackIndex() : 1;
    if (attack == LIGHTNING_ATTACK && thunderPrefab) {
        // At speed 10 the warning needs 9 units and the minimum of 12 wins; at speed 20 it needs
        // 18, so the bolt is placed 18 ahead.
        float ahead =
            std::max(LIGHTNING_AHEAD, LIGHTNING_WARNING_SECONDS *
                                          (playerMotor ? playerMotor->getPlayerSpeed() : 0.0f));
        lightningClone = engine().Instantiate(
            *thunderPrefab, {runnerAt.x, runnerAt.y + LIGHTNING_HEIGHT, runnerAt.z + ahead}, own);
        Invoke("DestroyLightning", lightningExistenceDuration);
    } else if (attack == ARROW_ATTACK && arrowPrefab) {
        engine::GameObject& arrow = engine().Instantiate(
            *arrowPrefab,
            {runnerAt.x, runnerAt.y + arrowSpawnHeight, runnerAt.z + witchDistanceFromRunner}, own);
        arrowClone = arrow;
        if (auto* body = arrow.GetComponent<engine::Rigidbody>())
            body->AddForce({0.0f, 0.0f, -ARROW_PUSH});
        Invoke("DestroyArrow", arrowExistenceDuration);
    }
}

// Rounds x to a whole number of lane widths and limits that to -1, 0 or 1. With a gap of 3, x =
// 1.4 gives 0, x = 2 gives 3, and x = 10 rounds to three lanes but is held at 3. With no motor or
// a gap of 0, x comes back unchanged, which also avoids a division by zero.
float GameManager::NearestLaneX(float x) const {
    float gap = playerMotor ? playerMotor->getLaneDistance() : 0.0f;
    if (gap <= 0.0f) return x;
    return gap * std::clamp(std::round(x / gap), -1.0f, 1.0f);
}

void GameManager::DestroyWitch() {
    if (engine::GameObject* witch = witchClone.get()) engine().Destroy(*witch);
}

void GameManager::DestroyArrow() {
    if (engine::GameObject* arrow = arrowClone.get()) engine().Destroy(*arrow);
}

void GameManager::DestroyLightning() {
    if (engine::GameObject* lightning = lightningClone.get()) engine().Destroy(*lightning);
}

void GameManager::TriggerMonkeySpawn() {
    shouldSpawnMonkey = true;
}

void GameManager::SpawnMonkey(glm::vec3 spawnLocation) {
    // Lowered before the template check, so a request that cannot be met is not left standing.
    shouldSpawnMonkey = false;
    if (!monkeyPrefab) {
        engine().log().Write("no monkey template in the scene");
        return;
    }
    engine::GameObject& monkey =
        engine().Instantiate(*monkeyPrefab, spawnLocation, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    // The turn is given as raw quaternion components that are far from unit length; normalising
    // them keeps the turn's axis, and the sign of y mirrors the monkey for the two sides.
    float templateW = monkey.transform().rotation().w;
    // Only a value of exactly -6 flips the sign. With a template w of 1 the length is about 216.6,
    // so y becomes about 0.996 or -0.996 and the turn is close to half a circle about the y axis.
    float y = xDirectionOfMonkeySpawn == -6.0f ? -MONKEY_TURN_Y : MONKEY_TURN_Y;
    monkey.transform().setRotation(
        glm::normalize(glm::quat{templateW, MONKEY_TURN_X, y, MONKEY_TURN_Z}));
    monkeyClone = monkey;
}

void GameManager::CoconutAttack() {
    // Nothing is thrown from the game-over panel or the pause menu.
    if (playerHasDied || gamePaused) return;
    // These checks come before any change, so a refused throw costs no coconut.
    if (!engine::GameObject::FindWithTag(Constants::MonkeyTag)) return;
    PlayerData* profile = Profile();
    if (!profile || profile->getNoOfCoconut() <= 0) return;
    if (!isThrowing) {
        StartCoroutine(PlayerThrowAnim(playerObject));
        SpawnCoconut();
    }
    profile->setNoOfCoconut(profile->getNoOfCoconut() - 1);
    sessionCoconutCount = profile->getNoOfCoconut();
    UpdateScoresText();
}

void GameManager::SpawnCoconut() {
    if (!coconutPrefab) {
        engine().log().Write("no coconut template in the scene");
        return;
    }
    glm::vec3 runnerAt = playerObject ? playerObject->transform().position() : glm::vec3(0.0f);
    coconutClone = engine().Instantiate(*coconutPrefab, runnerAt + glm::vec3(0.0f, 1.0f, 0.0f),
                                        glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
}

engine::Task GameManager::PlayerThrowAnim(engine::Ref<engine::GameObject> thrower) {
    engine::Ref<engine::Animator> throwing;
    if (engine::GameObject* object = thrower.get())
        throwing = object->GetComponentInChildren<engine::Animator>();
    isThrowing = true;
    if (throwing) {
        throwing->setSpeed(THROW_ANIMATION_SPEED);
        throwing->SetBool(Constants::THROW, true);
    }
    co_await engine::WaitForSeconds{THROW_SECONDS};
    // The animator is tested again because it may have gone during the wait. isThrowing is lowered
    // either way, or no later coconut could be spawned.
    if (throwing) {
        throwing->setSpeed(1.0f);
        throwing->SetBool(Constants::THROW, false);
    }
    isThrowing = false;
}

void GameManager::BreakTree() {
    engine::GameObject* tree = engine::GameObject::Find("Tree_3");
    if (!tree) {
        engine().log().Write("The tree does not exist");
        return;
    }
    // Kept in the field because DisableTreeAnim needs the same animator five seconds later.
    anim = tree->GetComponent<engine::Animator>();
    if (anim) {
        anim->SetBool("shouldFall", true);
        Invoke("DisableTreeAnim", TREE_FALL_SECONDS);
    }
    engine().log().Write("the tree exists");
}

void GameManager::DisableTreeAnim() {
    if (anim) anim->SetBool("shouldFall", false);
}
