/*
 * Builds a small gameplay scene around a GameManager, so that tests can step a run frame by frame.
 * The constructor works in a fixed order: harness, in-memory services, shared objects, the test's
 * changes to the profile, scene registration and last the scene itself. BuildScene lays out
 * ground, chaser and controller, then gives the controller either the real HUD or bare widgets,
 * and templates for the hazards. Runner and hazards are described by callbacks that furnish an
 * object when the template is used. The accessors look objects up by tag at the time of the call.
 */
#include "run/RunFixture.h"

#include "content/gameplay/GameplayHud.h"
#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "foundation/DelegateHandler.h"
#include "foundation/DoOnMainThread.h"
#include "foundation/GameController.h"
#include "motion/ArrowScript.h"
#include "motion/CoconutAttack.h"
#include "motion/LightningScript.h"
#include "motion/MonkeyAttack.h"
#include "motion/WitchChaserMotor.h"

namespace runtest {
namespace {

constexpr float GROUND_LENGTH = 40000.0f;

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, bool active = true) {
    engine::GameObject& child = parent.engine().CreateObject(name, &parent.transform());
    // Switched off before a caller can add components or children to it.
    child.SetActive(active);
    return child;
}

void AddTrigger(engine::GameObject& object, glm::vec3 size) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
}

std::shared_ptr<const engine::Template> RunnerTemplate() {
    return std::make_shared<engine::Template>(engine::Template{
        "Runner1Zozeri", [](engine::GameObject& runner) {
            runner.setTag(std::string(Constants::PlayerTag));
            auto& body = runner.AddComponent<engine::CharacterController>();
            // Centre and height come from the motor's own standing values, so the body starts out
            // as the motor expects a standing runner to be.
            body.center = PlayerMotor::STANDING_CENTER;
            body.height = PlayerMotor::STANDING_HEIGHT;
            body.radius = 0.4f;
            runner.AddComponent<engine::Animator>();
            runner.AddComponent<PlayerMotor>();
            Child(runner, std::string(Constants::GroundnutPealPlayerAttTag), false);
            Child(runner, "BroomStick", false);
            Child(runner, "DivineBroomStick", false);
            // The sandals are active objects with the renderer switched off, while the items above
            // are inactive objects. A test that looks for worn sandals has to check the renderer.
            for (const char* side : {"LeftSandal", "RightSandal"}) {
                engine::GameObject& sandal = Child(runner, side);
                sandal.setTag("Palms");
                sandal.AddComponent<engine::MeshRenderer>().setEnabled(false);
            }
        }});
}

std::shared_ptr<const engine::Template> HazardTemplate(
    std::string name, bool touches, std::function<void(engine::GameObject&)> more) {
    return std::make_shared<engine::Template>(engine::Template{
        std::move(name), [touches, more = std::move(more)](engine::GameObject& object) {
            // Without touching, the hazard is still made and furnished but gets no collider here,
            // so it cannot hit the runner and end a test about something else.
            if (touches) AddTrigger(object, glm::vec3(1.0f));
            more(object);
        }});
}

template <class T>
engine::Ref<T> Widget(engine::GameObject& parent, const std::string& name) {
    return engine::Ref<T>(Child(parent, name).AddComponent<T>());
}

}  // namespace

RunFixture::RunFixture(RunOptions runOptions) : options(std::move(runOptions)) {
    engine::HarnessOptions harnessOptions;
    // The seed is passed on so that a test can fix the random course of its run.
    harnessOptions.seed = options.seed;
    sceneHarness = std::make_unique<engine::SceneHarness>(harnessOptions);
    // Installed before any object is built, so that components find the in-memory services from
    // their first moment.
    gameServices = &platform::Services::Install(engine(), platform::Services::InMemory());
    // Null if the installed analytics are not the recording kind.
    analytics = dynamic_cast<platform::RecordingAnalytics*>(gameServices->analytics.get());

    sceneHarness->Build([](engine::Engine& core) {
        engine::GameObject& shared = core.CreateObject("AppObjects");
        shared.AddComponent<GameController>();
        shared.AddComponent<PlayerData>();
        shared.AddComponent<DelegateHandler>();
        core.CreateObject("MainThreadQueue").AddComponent<DoOnMainThread>();
    });
    // Possible only after the build above, which creates the instance.
    GameController::instance->isSfxOn = false;
    GameController::instance->isMusicOn = false;
    // Runs after PlayerData exists and before the scene is built, so the run starts from the
    // test's values. With no function given, the profile keeps its defaults.
    if (options.profile) options.profile(*PlayerData::instance);
    // Lets the game load the scene again by name. The shared objects are not built a second time,
    // so the profile is not set up anew. The callback holds `this`, so the fixture must stay at
    // its address while the engine lives.
    engine().scenes().Register("GameplayScene", [this](engine::Engine& core) {
        core.CreateObject("MainThreadQueue").AddComponent<DoOnMainThread>();
        BuildScene(core);
    });
    // Empty scenes are enough for the game to leave the run by name and for a test to read which
    // scene is active.
    engine().scenes().Register("MainMenuScene", [](engine::Engine&) {});
    engine().scenes().Register("GameSummaryScene", [](engine::Engine&) {});
    sceneHarness->Build([this](engine::Engine& core) { BuildScene(core); });
}

RunFixture::~RunFixture() {
    // The engine goes first, while the members that its scene callbacks reach through `this` still
    // exist.
    sceneHarness.reset();
}

void RunFixture::BuildScene(engine::Engine& core) {
    engine::GameObject& ground = core.CreateObject("Ground");
    // The position is the centre of the box. Its top lies at -0.5 + 0.5 = 0, and in z it reaches
    // from -50 to 39950, so there is track behind the start and far more ahead than a short test
    // covers.
    ground.transform().setPosition({0.0f, -0.5f, GROUND_LENGTH / 2.0f - 50.0f});
    ground.AddComponent<engine::BoxCollider>().size = {20.0f, 1.0f, GROUND_LENGTH};

    engine::GameObject& chaserObject = core.CreateObject("Zuruzare");
    chaserObject.setTag("Chaser");
    auto& chaserBody = chaserObject.AddComponent<engine::CharacterController>();
    chaserBody.radius = 0.3f;
    chaserObject.AddComponent<engine::Animator>();
    chaserObject.AddComponent<ZuruzareChaserMotor>();

    engine::GameObject& runnerRoot = core.CreateObject("PlayerRoot");
    engine::GameObject& hud = core.CreateObject("Hud");
    engine::GameObject& controller = core.CreateObject("GameManager");
    // The component is added first and its fields are filled afterwards, so all the wiring below
    // has to be done before the first frame runs.
    GameManager& run = controller.AddComponent<GameManager>();
    run.mPlayerObject = runnerRoot;
    run.runnerPrefabs = {RunnerTemplate()};

    // The "Hud" object is made in both cases, but stays without children when the real HUD is
    // used.
    if (options.realHud) {
        BuildGameplayHud(core, run);
    } else {
        AddPlainWidgets(hud, run);
    }
    AddHazardTemplates(run, options.hazardsTouch);
}

void RunFixture::AddPlainWidgets(engine::GameObject& hud, GameManager& run) {
    // The panels come first, because the widgets further down are created as children of them
    // through these fields.
    run.pausePanel = Child(hud, "PausePanel", false);
    run.gameOverPanel = Child(hud, "GameOverPanel", false);
    run.sureToQuitPanel = Child(hud, "SureToQuitPanel", false);
    run.purchaseSuccessPanel = Child(hud, "PurchasePanel", false);
    run.calabashMultiplierIndicator = Child(hud, "CalabashIndicator", false);
    run.playerSpeedLevel = Widget<engine::Text>(hud, "SpeedLevel");
    run.scoreText = Widget<engine::Text>(hud, "Score");
    run.ASAText = Widget<engine::Text>(hud, "Asa");
    run.livesText = Widget<engine::Text>(hud, "Lives");
    run.coconutText = Widget<engine::Text>(hud, "Coconuts");
    run.kittoTextGameplay = Widget<engine::Text>(hud, "Kittos");
    run.groundnutPeelTextGameplay = Widget<engine::Text>(hud, "GroundnutPeels");
    run.furaTextGameplay = Widget<engine::Text>(hud, "Furas");
    run.featherTextGameplay = Widget<engine::Text>(hud, "Feathers");
    run.broomstickTextGameplay = Widget<engine::Text>(hud, "Broomsticks");
    run.divineBroomstickText = Widget<engine::Text>(hud, "DivineBroomsticks");
    run.phoenixFeatherText = Widget<engine::Text>(hud, "PhoenixFeathers");
    run.calabashText = Widget<engine::Text>(hud, "Calabashes");
    run.playerRankText = Widget<engine::Text>(hud, "Rank");
    // A child of the panel, so it is hidden and shown with it.
    run.purchaseSuccessPanelText = Widget<engine::Text>(*run.purchaseSuccessPanel, "PurchaseText");
    run.purchaseSuccessPanelDissmissBtn =
        Widget<engine::Button>(*run.purchaseSuccessPanel, "Dismiss");

    run.buttonSaveMeCowry = Widget<engine::Button>(*run.gameOverPanel, "SaveMeCowry");
    run.buttonSaveMeWatchAd = Widget<engine::Button>(*run.gameOverPanel, "SaveMeAdvert");
    // Both fields refer to one button, so a change made through either is seen through the other.
    run.adButton = run.buttonSaveMeWatchAd;
    run.pausePurchaseFeather = Widget<engine::Button>(*run.pausePanel, "BuyFeather");
    run.pausePurchaseGnutPeel = Widget<engine::Button>(*run.pausePanel, "BuyGroundnutPeel");
    run.pausePurchaseSuperSandals = Widget<engine::Button>(*run.pausePanel, "BuySuperSandals");
    run.pausePurchaseBroomstick = Widget<engine::Button>(*run.pausePanel, "BuyBroomstick");
    run.featherButton = Widget<engine::Button>(hud, "FeatherItem");
    run.gnutPeelButton = Widget<engine::Button>(hud, "GroundnutPeelItem");
    run.superSandalsButton = Widget<engine::Button>(hud, "SuperSandalsItem");
    run.broomstickButton = Widget<engine::Button>(hud, "BroomstickItem");
    run.coconutButton = Widget<engine::Button>(hud, "CoconutItem");
    run.furaButton = Widget<engine::Button>(hud, "FuraItem");
    run.calabashButton = Widget<engine::Button>(hud, "CalabashItem");
}

void RunFixture::AddHazardTemplates(GameManager& run, bool touches) {
    run.witchPrefab = HazardTemplate("Witch", touches, [](engine::GameObject& witch) {
        witch.AddComponent<engine::Animator>();
        witch.AddComponent<WitchChaserMotor>().witchAnimTitles = {"WitchArrow", "WitchLaugh",
                                                                  "WitchThunder"};
    });
    run.arrowPrefab = HazardTemplate("Arrow", touches, [](engine::GameObject& arrow) {
        arrow.setTag(std::string(Constants::ArrowTag));
        // Keeps the arrow from dropping to the ground on its flight.
        arrow.AddComponent<engine::Rigidbody>().useGravity = false;
        arrow.AddComponent<ArrowScript>();
    });
    run.thunderPrefab = HazardTemplate("Lightning", touches, [](engine::GameObject& bolt) {
        bolt.AddComponent<LightningScript>();
    });
    run.monkeyPrefab = HazardTemplate("Monkey", touches, [](engine::GameObject& monkey) {
        monkey.setTag(std::string(Constants::MonkeyTag));
        monkey.AddComponent<MonkeyAttack>();
    });
    // The coconut gets its trigger whatever `touches` says, since it is the runner's own missile
    // and not a hazard to be kept off.
    run.coconutPrefab = HazardTemplate("Coconut", true, [](engine::GameObject& coconut) {
        coconut.setTag(std::string(Constants::CoconutTag));
        // Kinematic, so it is moved by script and not by forces or gravity.
        coconut.AddComponent<engine::Rigidbody>().isKinematic = true;
        coconut.AddComponent<CoconutAttack>();
    });
}

engine::GameObject& RunFixture::runner() {
    // Looked up anew on every call, so it still gives the right runner after the scene has been
    // loaded again. A runner must be in the scene by then.
    return *engine::GameObject::FindWithTag(Constants::PlayerTag);
}

PlayerMotor& RunFixture::motor() {
    return *runner().GetComponent<PlayerMotor>();
}

ZuruzareChaserMotor& RunFixture::chaser() {
    return *engine::GameObject::FindWithTag("Chaser")->GetComponent<ZuruzareChaserMotor>();
}

void RunFixture::StepUntilGameTime(double seconds) {
    // Caps the loop for a clock that stands still, as it does while the game is paused. With a
    // frame time of 1/60 and 2 seconds to go, the cap is 120 + 10 = 130 frames; the ten spare
    // frames cover rounding. A time already past runs no frame.
    const int maxFrames = static_cast<int>((seconds - gameTime()) / sceneHarness->frameTime()) + 10;
    for (int frame = 0; frame < maxFrames && gameTime() < seconds; ++frame) sceneHarness->Step();
}

bool RunFixture::Click(const engine::Ref<engine::Button>& button) {
    engine::Button* target = button.get();
    // An empty reference counts as a click that did not happen; otherwise the answer is the
    // button's own.
    return target && target->Click();
}

std::string RunFixture::TextOf(const engine::Ref<engine::Text>& widget) {
    const engine::Text* target = widget.get();
    // The marker text makes a comparison fail with a readable message where the widget is missing,
    // instead of a crash.
    return target ? target->text : std::string("<no widget>");
}

}  // namespace runtest
