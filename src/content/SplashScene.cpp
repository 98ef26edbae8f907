/*
 * Builds the opening screen from the shared objects, the splash script and a canvas with a dusk
 * sky, a picture and two lines of text. It adds no scene loader or event hub of its own through
 * the shared helpers.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/art/AppPictures.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "foundation/SplashSreenScript.h"

using uikit::Place;
namespace colors = uikit::colors;

void BuildSplashScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    engine.CreateObject("SplashScreen").AddComponent<SplashSreenScript>();

    // What the player sees while the game starts: its lantern at dusk and its name.
    engine::GameObject& canvas = uikit::Canvas(engine, "SplashCanvas");
    uikit::DuskSky(canvas);
    engine::GameObject& area = uikit::PortraitArea(canvas);
    // The offsets stack without overlap: the picture spans y from 570 down to -50, the title -105
    // to -235 and the tagline -245 to -375.
    uikit::Icon(area, "Lantern", art::AppPictures::APP_IMAGE,
                Place::Centered({0, 260}, {620, 620}));
    uikit::Label(area, "Title", "DUSK LANTERN DASH", Place::Centered({0, -170}, {1040, 130}), 80,
                 colors::Lantern)
        .bold = true;
    uikit::Label(area, "Tagline", GAME_TAGLINE, Place::Centered({0, -310}, {960, 130}), 44,
                 colors::Dim);
}
