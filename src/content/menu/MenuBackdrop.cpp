/*
 * Builds the 3D scene that the menus are drawn over and the runner templates they show in it.
 * Build sets up the camera, light, track and monkey first, then two places for runners: one on the
 * track in view of the camera, and one at the spot that RunnerSelectMenuController names, with six
 * hidden backdrops as its children. It returns references to these places for the menus to use.
 * MenuRunners is independent of the scene and supplies models by the same runner index that picks
 * a backdrop.
 */
#include "content/menu/MenuBackdrop.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "content/art/CreatureModels.h"
#include "content/art/LookRotation.h"
#include "content/art/MeshBuilder.h"
#include "content/art/ModelParts.h"
#include "content/art/Region.h"
#include "content/art/RegionLook.h"
#include "content/art/RunnerModels.h"
#include "content/art/TrackScenery.h"
#include "content/sound/SoundLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "frontend/RunnerSelectMenuController.h"
#include "motion/MainMenuMonkey.h"
#include "motion/MainMenuPlayerScript.h"
#include "motion/RunnerGestures.h"

namespace menubackdrop {

namespace {

constexpr glm::vec3 CAMERA_AT{0.0f, 0.55f, -0.5f};
// From CAMERA_AT this is 8.5 ahead and 0.2 lower, so the view tilts down by a little over one
// degree.
constexpr glm::vec3 CAMERA_LOOK_AT{0.0f, 0.35f, 8.0f};
// The menu's runner stands behind the preview's place, so the preview's backdrop hides it.
constexpr glm::vec3 PLAYER_SPOT{0.0f, -0.91f, 8.6f};
// The height of -0.91 is shared by the runner, the monkey and the track tile; change all three
// together or the figures float or sink.
constexpr glm::vec3 MONKEY_SPOT{1.9f, -0.91f, 10.5f};
constexpr float TRACK_LENGTH = 80.0f;

// One backdrop per runner, in colours that suit the runner's look.
constexpr std::array<glm::vec3, 6> BACKDROP_COLOURS{{{0.45f, 0.22f, 0.42f},
                                                     {0.22f, 0.32f, 0.55f},
                                                     {0.55f, 0.30f, 0.18f},
                                                     {0.50f, 0.20f, 0.26f},
                                                     {0.20f, 0.42f, 0.36f},
                                                     {0.42f, 0.30f, 0.55f}}};

// Half a turn about the vertical axis points a model's +z at the camera, which stands at a lower
// z. The runner stays upright, as nothing tilts it towards the lens.
glm::quat FacingCamera() {
    return glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
}

void AddCameraAndLight(engine::Engine& engine) {
    engine::GameObject& eye = engine.CreateObject("Main Camera");
    eye.transform().setPosition(CAMERA_AT);
    eye.transform().setRotation(art::LookRotation(CAMERA_LOOK_AT - CAMERA_AT));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 50.0f;
    engine::GameObject& sun = engine.CreateObject("Sun");
    auto& light = sun.AddComponent<engine::Light>();
    art::RegionLook::For(art::Region::North).Apply(camera, light);
    // The runner faces the camera, so the low sun comes over the camera's shoulder.
    sun.transform().setRotation(art::LookRotation({-0.35f, -0.5f, 0.8f}));
    // Set after Apply, so this direction stands whatever the region's look has put into the
    // camera.
    camera.sunDirection = {-0.3f, 0.12f, 1.0f};
}

void AddTrack(engine::Engine& engine) {
    engine::GameObject& tile = engine.CreateObject("MenuTrack");
    tile.transform().setPosition({0.0f, -0.91f, -4.0f});
    art::TrackScenery::BuildTile(tile, art::Region::North, 2, TRACK_LENGTH);
}

void AddMonkey(engine::Engine& engine) {
    engine::GameObject& monkey = engine.CreateObject("MainMenuMonkey");
    monkey.transform().setPosition(MONKEY_SPOT);
    // Aimed at the camera itself, which is higher and to one side, so the monkey is turned inwards
    // and tilted up by about seven degrees.
    monkey.transform().setRotation(art::LookRotation(CAMERA_AT - MONKEY_SPOT));
    art::CreatureModels::BuildMonkey(monkey);
    auto& voice = monkey.AddComponent<engine::AudioSource>();
    voice.setVolume(0.35f);
    auto& chatter = monkey.AddComponent<MainMenuMonkey>();
    chatter.monkeyChatteringSounds =
        sound::SoundLibrary::Family(sound::SoundLibrary::MONKEY_CHATTER);
    // The script gets the source made above, so the volume set there holds for its chatter.
    chatter.myAudio = voice;
}

// A rounded backdrop standing behind the preview, so the runner shown there reads clearly.
engine::GameObject& SelectBackground(engine::Engine& engine, engine::GameObject& spawn, int index) {
    art::MeshBuilder m(11 + index);
    m.SetShadeVariation(0.0f);
    // The index must be 0 to 5, as the array is read without a check.
    const glm::vec3 colour = BACKDROP_COLOURS[static_cast<std::size_t>(index)];
    m.Box({0.0f, 1.2f, -1.4f}, {3.6f, 4.2f, 0.1f}, glm::vec4(colour, 1.0f));
    // The lighter panel is 0.4 smaller each way and 0.04 nearer the runner, which leaves a darker
    // frame 0.2 wide and keeps the two front faces from flickering in one plane. The factor 1.25
    // keeps a channel within 1 as long as it is at most 0.8; the largest here, 0.55, becomes about
    // 0.69.
    m.Box({0.0f, 1.2f, -1.36f}, {3.2f, 3.8f, 0.1f}, glm::vec4(colour * 1.25f, 1.0f));
    // The floor's centre is half its thickness below zero, so its top lies exactly at the spawn
    // point's height, under the runner's feet.
    m.Box({0.0f, -0.02f, 0.0f}, {3.0f, 0.04f, 2.4f}, glm::vec4(colour * 0.8f, 1.0f));
    engine::GameObject& backdrop =
        engine.CreateObject("CharacterSelectBg" + std::to_string(index), &spawn.transform());
    art::ModelParts::Add(backdrop, "Backdrop", {0, 0, 0},
                         m.Build("select backdrop " + std::to_string(index)));
    // Each backdrop starts hidden, since all six stand in the same place and would cover one
    // another.
    backdrop.SetActive(false);
    return backdrop;
}

}  // namespace

const std::vector<engine::TemplateRef>& MenuRunners() {
    // Made once, on the first call, and shared by later callers. A template's position in the list
    // is its runner index.
    static const std::vector<engine::TemplateRef> runners = [] {
        std::vector<engine::TemplateRef> made;
        for (int index = 0; index < art::RunnerModels::COUNT; ++index) {
            made.push_back(std::make_shared<const engine::Template>(
                engine::Template{art::RunnerModels::TEMPLATE_NAMES[static_cast<std::size_t>(index)],
                                 [index](engine::GameObject& runner) {
                                     art::RunnerModels::Build(runner, index);
                                     runner.AddComponent<RunnerGestures>();
                                     runner.AddComponent<MainMenuPlayerScript>();
                                 }}));
        }
        return made;
    }();
    return runners;
}

Backdrop Build(engine::Engine& engine) {
    AddCameraAndLight(engine);
    AddTrack(engine);
    AddMonkey(engine);

    Backdrop backdrop;
    engine::GameObject& spot = engine.CreateObject("PlayerObject");
    spot.transform().setPosition(PLAYER_SPOT);
    spot.transform().setRotation(FacingCamera());
    backdrop.playerSpot = spot;

    engine::GameObject& spawn = engine.CreateObject("RunnerSpawnPoint");
    // Taken from the controller's own constant, so the backdrops and the preview cannot drift
    // apart.
    spawn.transform().setPosition(RunnerSelectMenuController::invisibleSpawnPoint);
    spawn.transform().setRotation(FacingCamera());
    for (int i = 0; i < 6; ++i)
        backdrop.selectBackgrounds[static_cast<std::size_t>(i)] =
            SelectBackground(engine, spawn, i);
    backdrop.spawnPoint = spawn;
    return backdrop;
}

}  // namespace menubackdrop
