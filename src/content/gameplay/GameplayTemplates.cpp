/*
 * Prepares the scene's figures and hazards as templates, each a name paired with a function that
 * gives a bare object its collision shape, model and script. The template functions keep what they
 * make in function-local statics, so the first call makes it and later calls return the same
 * shared templates. Making a template only stores its build function; components are added when
 * that function is called on an object. The chaser is the exception: it has no template and is put
 * straight into the scene.
 */
#include "content/gameplay/GameplayTemplates.h"

#include <memory>
#include <string>

#include "content/art/CreatureModels.h"
#include "content/art/FigurePoser.h"
#include "content/art/PropModels.h"
#include "content/art/RunnerModels.h"
#include "content/sound/DistanceFade.h"
#include "content/sound/SoundLibrary.h"
#include "engine/AudioSource.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "foundation/Constants.h"
#include "motion/ArrowScript.h"
#include "motion/CoconutAttack.h"
#include "motion/LightningScript.h"
#include "motion/MonkeyAttack.h"
#include "motion/PlayerMotor.h"
#include "motion/WitchChaserMotor.h"
#include "motion/ZuruzareChaserMotor.h"

namespace gameplaytemplates {

namespace {

constexpr float RUNNER_RADIUS = 0.4f;
// With this mass the run controller's one-step push of 40 sends the arrow at 8 units per second.
constexpr float ARROW_MASS = 0.1f;

// Takes both arguments by value and moves them in, so the template owns its name and whatever the
// build function captured.
engine::TemplateRef Make(std::string name, std::function<void(engine::GameObject&)> build) {
    return std::make_shared<engine::Template>(engine::Template{std::move(name), std::move(build)});
}

// `centre` is measured from the object's own origin, so a box that should stand on the origin
// needs half its height there.
void Trigger(engine::GameObject& object, glm::vec3 size, glm::vec3 centre) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = centre;
}

}  // namespace

const std::vector<engine::TemplateRef>& Runners() {
    static const std::vector<engine::TemplateRef> runners = [] {
        std::vector<engine::TemplateRef> made;
        for (int index = 0; index < art::RunnerModels::COUNT; ++index) {
            // `index` is captured by value because the build function outlives the loop; list
            // position, template name and model thus share one runner number.
            made.push_back(Make(art::RunnerModels::TEMPLATE_NAMES[static_cast<std::size_t>(index)],
                                [index](engine::GameObject& runner) {
                                    runner.setTag(std::string(Constants::PlayerTag));
                                    auto& body = runner.AddComponent<engine::CharacterController>();
                                    // Centre and height come from the motor's own standing
                                    // constants, so the starting shape follows them when they
                                    // change.
                                    body.center = PlayerMotor::STANDING_CENTER;
                                    body.height = PlayerMotor::STANDING_HEIGHT;
                                    body.radius = RUNNER_RADIUS;
                                    art::RunnerModels::Build(runner, index);
                                    runner.AddComponent<PlayerMotor>();
                                }));
        }
        return made;
    }();
    return runners;
}

// Not cached like the templates: each call puts another chaser into the scene.
engine::GameObject& AddChaser(engine::Engine& engine, glm::vec3 position) {
    engine::GameObject& chaser = engine.CreateObject("Zuruzare");
    chaser.setTag("Chaser");
    chaser.transform().setPosition(position);
    auto& body = chaser.AddComponent<engine::CharacterController>();
    // Half the height of 2.5, so the shape reaches from the object's origin (1.25 - 1.25 = 0) up
    // to 2.5. Change the two together, or the figure floats or sinks.
    body.center = {0.0f, 1.25f, 0.0f};
    body.height = 2.5f;
    body.radius = 0.35f;
    art::CreatureModels::BuildZuruzare(chaser);
    chaser.AddComponent<ZuruzareChaserMotor>();
    return chaser;
}

engine::TemplateRef Witch() {
    static const engine::TemplateRef witch = Make("Witch", [](engine::GameObject& object) {
        Trigger(object, {0.9f, 2.0f, 0.8f}, {0.0f, 1.0f, 0.0f});
        art::CreatureModels::BuildWitch(object);
        auto& motor = object.AddComponent<WitchChaserMotor>();
        motor.witchAnimTitles.assign(art::FigurePoser::WITCH_ATTACK_FLAGS.begin(),
                                     art::FigurePoser::WITCH_ATTACK_FLAGS.end());
    });
    return witch;
}

engine::TemplateRef Arrow() {
    static const engine::TemplateRef arrow = Make("Arrow", [](engine::GameObject& object) {
        object.setTag(std::string(Constants::ArrowTag));
        Trigger(object, {0.2f, 0.2f, 1.2f}, glm::vec3(0.0f));
        auto& body = object.AddComponent<engine::Rigidbody>();
        // The speed a push gives is inversely proportional to mass: at 0.2 the same push would
        // yield 4 units per second instead of 8.
        body.mass = ARROW_MASS;
        body.useGravity = false;
        object.AddComponent<ArrowScript>();
        art::PropModels::BuildArrow(object);
    });
    return arrow;
}

engine::TemplateRef Lightning() {
    // The box is centred half its length below the object, so its top is at the object itself and
    // its foot 6.5 lower, half a unit more than the 6 down to the ground.
    static const engine::TemplateRef lightning = Make("Lightning", [](engine::GameObject& object) {
        // The bolt reaches from the cloud 6 above the runner down to the ground.
        Trigger(object, {0.7f, 6.5f, 0.7f}, {0.0f, -3.25f, 0.0f});
        object.AddComponent<LightningScript>();
        art::PropModels::BuildLightning(object);
    });
    return lightning;
}

engine::TemplateRef Monkey() {
    static const engine::TemplateRef monkey = Make("Monkey", [](engine::GameObject& object) {
        object.setTag(std::string(Constants::MonkeyTag));
        // Centred at 0.5 with a height of 0.7, the box spans 0.15 to 0.85 above the monkey's
        // origin.
        Trigger(object, {0.6f, 0.7f, 0.8f}, {0.0f, 0.5f, 0.0f});
        art::CreatureModels::BuildMonkey(object);
        auto& attack = object.AddComponent<MonkeyAttack>();
        attack.myAudio = object.AddComponent<engine::AudioSource>();
        attack.monkeyChatteringSounds =
            sound::SoundLibrary::Family(sound::SoundLibrary::MONKEY_CHATTER);
        object.AddComponent<sound::DistanceFade>().loudest = 0.8f;
    });
    return monkey;
}

engine::TemplateRef Coconut() {
    static const engine::TemplateRef coconut = Make("Coconut", [](engine::GameObject& object) {
        object.setTag(std::string(Constants::CoconutTag));
        Trigger(object, glm::vec3(0.5f), glm::vec3(0.0f));
        // Kinematic, unlike the arrow's body, so a push such as the arrow gets is not what moves
        // it.
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        object.AddComponent<CoconutAttack>();
        art::PropModels::BuildCoconut(object);
    });
    return coconut;
}

}  // namespace gameplaytemplates
