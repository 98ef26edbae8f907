#include <glm/glm.hpp>

#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/art/LookRotation.h"
#include "content/art/Region.h"
#include "content/art/RegionLook.h"
#include "content/gameplay/GameplayHud.h"
#include "content/gameplay/GameplayTemplates.h"
#include "content/gameplay/TrackLayout.h"
#include "content/gameplay/TrackTiles.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "foundation/PlayerData.h"
#include "motion/CameraMovement.h"
#include "motion/CurvedWorld.h"
#include "motion/EnviromentDestroyer.h"
#include "motion/EnviromentManager.h"
#include "run/GameManager.h"

namespace {

// Where the camera sits and looks, relative to the runner at the start.
constexpr glm::vec3 CAMERA_OFFSET{0.0f, 7.0f, -6.5f};
constexpr glm::vec3 CAMERA_LOOK{0.0f, -6.4f, 18.0f};
// The chaser starts here and steps 4 back before its first frame: a little further behind the
// runner than it attacks from, out of the camera's picture of the runner.
constexpr glm::vec3 CHASER_START{0.0f, 0.0f, -1.7f};
// The removal volume trails the runner by more than a whole tile, so a tile's ground goes only
// once the runner has left it.
constexpr float REMOVAL_DISTANCE = tracklayout::GROUND_LENGTH + 10.0f;

// Falls back to region 0 when there is no profile or the stored value is outside 0 to 2. The
// result is cast to art::Region unchecked, so a stored 3 must be caught here.
int StartRegion() {
    PlayerData* profile = PlayerData::instance.get();
    int region = profile ? profile->getCurrentEnvironment() : 0;
    return region >= 0 && region <= 2 ? region : 0;
}

void AddView(engine::Engine& engine) {
    engine::GameObject& world = engine.CreateObject("CurvedWorld");
    world.AddComponent<CurvedWorld>();

    engine::GameObject& eye = engine.CreateObject("Main Camera");
    eye.transform().setPosition(CAMERA_OFFSET);
    eye.transform().setRotation(art::LookRotation(CAMERA_LOOK));
    auto& camera = eye.AddComponent<engine::Camera>();
    eye.AddComponent<CameraMovement>();

    engine::GameObject& sun = engine.CreateObject("Sun");
    auto& light = sun.AddComponent<engine::Light>();
    // The look is applied to both camera and light, so this comes after both components exist.
    art::RegionLook::For(static_cast<art::Region>(StartRegion())).Apply(camera, light);
}

// The tile index pairs with the field: 0 is north, 1 south and 2 east, for ordinary and power-up
// tiles alike. Swapping an index would put one region's tiles in another's list.
void AddTrack(engine::Engine& engine) {
    auto& track = engine.CreateObject("EnviromentManager").AddComponent<EnviromentManager>();
    track.tilesNorth = tracktiles::OrdinaryTiles(0);
    track.tilesSouth = tracktiles::OrdinaryTiles(1);
    track.tilesEast = tracktiles::OrdinaryTiles(2);
    track.tilesNorthWithPowerups = tracktiles::PowerUpTiles(0);
    track.tilesSouthWithPowerups = tracktiles::PowerUpTiles(1);
    track.tilesEastWithPowerups = tracktiles::PowerUpTiles(2);
    track.bridge = tracktiles::Bridge();

    // The removal volume keeps its distance behind the runner as the camera does.
    engine::GameObject& remover = engine.CreateObject("EnviromentDestroyer");
    remover.transform().setPosition({0.0f, 0.0f, -REMOVAL_DISTANCE});
    auto& volume = remover.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    // The volume is wide and tall but thin along the track: it reaches 20 to each side and only 1
    // before and behind its centre.
    volume.size = {40.0f, 40.0f, 2.0f};
    remover.AddComponent<engine::Rigidbody>().isKinematic = true;
    remover.AddComponent<EnviromentDestroyer>();
    remover.AddComponent<CameraMovement>();
}

void AddRunController(engine::Engine& engine) {
    engine::GameObject& runnerParent = engine.CreateObject("PlayerRoot");
    auto& run = engine.CreateObject("GameManager").AddComponent<GameManager>();
    // The run gets an empty parent object here; the runner templates are handed over separately on
    // the next line.
    run.mPlayerObject = runnerParent;
    run.runnerPrefabs = gameplaytemplates::Runners();
    run.witchPrefab = gameplaytemplates::Witch();
    run.arrowPrefab = gameplaytemplates::Arrow();
    run.thunderPrefab = gameplaytemplates::Lightning();
    run.monkeyPrefab = gameplaytemplates::Monkey();
    run.coconutPrefab = gameplaytemplates::Coconut();
    // The HUD builder takes the GameManager itself, so it runs once the templates are set.
    BuildGameplayHud(engine, run);
}

}  // namespace

void BuildGameplayScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddView(engine);
    gameplaytemplates::AddChaser(engine, CHASER_START);
    AddTrack(engine);
    AddRunController(engine);
}
