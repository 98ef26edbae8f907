/*
 * Builds and tears down the small run that the motion tests share. The constructor clears the
 * class-wide flags, builds the scene and then adjusts the singletons that the scene created; the
 * destructor takes the scene down and clears the flags again.
 */
#include "motion/MotionFixture.h"

#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "run/RunPowerUps.h"

namespace motiontest {

void ResetRunFlags() {
    SwitchPowerUpFlagsOff();
    GameManager::playerHasDied = GameManager::gamePaused = false;
}

MotionFixture::MotionFixture() {
    // Done before the scene exists, so no component starts with a flag left by an earlier test.
    ResetRunFlags();
    engine::HarnessOptions options;
    options.screenWidth = SCREEN_WIDTH;
    sceneHarness = std::make_unique<engine::SceneHarness>(options);
    sceneHarness->Build([this](engine::Engine& core) {
        engine::GameObject& app = core.CreateObject("AppObjects");
        app.AddComponent<GameController>();
        app.AddComponent<PlayerData>();

        engine::GameObject& ground = core.CreateObject("Ground");
        // The box is 1 unit high and centred at -0.5, so its top is at y = 0. Along z it reaches
        // from -50 to 10050.
        ground.transform().setPosition({0.0f, -0.5f, 5000.0f});
        ground.AddComponent<engine::BoxCollider>().size = {20.0f, 1.0f, 10100.0f};

        chaser = &core.CreateObject("Zuruzare");
        chaser->setTag("Chaser");
        chaser->transform().setPosition({0.0f, 0.0f, 0.0f});
        chaser->AddComponent<engine::CharacterController>().radius = 0.3f;
        chaser->AddComponent<engine::Animator>();
        chaser->AddComponent<ZuruzareChaserMotor>();

        runnerObject = &core.CreateObject("Runner");
        runnerObject->setTag("Player");
        auto& body = runnerObject->AddComponent<engine::CharacterController>();
        body.center = PlayerMotor::STANDING_CENTER;
        body.height = PlayerMotor::STANDING_HEIGHT;
        body.radius = 0.4f;
        runnerObject->AddComponent<engine::Animator>();
        runnerObject->AddComponent<PlayerMotor>();
    });
    // Has to follow Build, which creates the GameController behind this pointer.
    GameController::instance->isSfxOn = false;
    GameManager::Instance();
}

MotionFixture::~MotionFixture() {
    // The scene goes first, so a flag changed during its teardown is still cleared.
    sceneHarness.reset();
    ResetRunFlags();
}

}  // namespace motiontest
