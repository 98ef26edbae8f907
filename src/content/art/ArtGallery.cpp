/*
 * Fills ten preview scenes and registers each under a name. A builder sets out a stage, track
 * tiles or a UI canvas, places the models or widgets, and adds a camera together with its light.
 * ArtGallery::Register pairs builders with names by position, so both lists must keep one order.
 * Stage and Spot share the step constants, which keeps the models standing on the steps. Models
 * have to be built before animator flags or poser settings are applied, because those steps look
 * up components on them. The track scenes also carry GalleryRun, which moves runner, chaser and
 * camera together.
 */
#include "content/art/ArtGallery.h"

#include <string>

#include "content/art/AppPictures.h"
#include "content/art/CreatureModels.h"
#include "content/art/FigurePoser.h"
#include "content/art/LookRotation.h"
#include "content/art/MeshBuilder.h"
#include "content/art/ModelParts.h"
#include "content/art/PropModels.h"
#include "content/art/RegionLook.h"
#include "content/art/RunnerModels.h"
#include "content/art/TrackScenery.h"
#include "content/sound/SoundLibrary.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace art {

namespace {

// Both the spacing of the tiles and the length passed to the tile builders, so neighbouring tiles
// keep meeting when it changes.
constexpr float TILE_LENGTH = 30.0f;

// Moves its object along the track at a steady speed, its camera keeping the same distance
// behind, and publishes the world's bend every frame.
class GalleryRun : public engine::Component {
  public:
    // Units per second; at 60 frames a second that is about 0.22 units a frame.
    float speed = 13.0f;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::GameObject> chaser;

    // The runner, the chaser and the camera are separate objects, so each gets the same step.
    // Using one dt for all three keeps the offsets BuildTrack gave them from drifting apart.
    void Update() override {
        float dt = engine().time().deltaTime();
        engine().shaderGlobals().SetGlobalVector("_Curvature", {0.0f, 0.0006f, 0.0f, 0.0f});
        // A constant, so it does not grow with the ground the runner covers.
        engine().shaderGlobals().SetGlobalFloat("_Distance", 8.0f);
        transform().Translate({0, 0, speed * dt});
        // The references are resolved again each frame and skipped when empty, so the run carries
        // on without a chaser or a camera.
        if (engine::GameObject* follower = chaser.get())
            follower->transform().Translate({0, 0, speed * dt});
        if (engine::GameObject* eye = camera.get()) eye->transform().Translate({0, 0, speed * dt});
    }
};

// Music for a gallery, so the sound device can be heard working.
void Music(engine::Engine& engine, const char* clip) {
    auto& source = engine.CreateObject("Music").AddComponent<engine::AudioSource>();
    source.clip = sound::SoundLibrary::Find(clip);
    source.loop = true;
    // Nothing here starts the clip directly; playback is left to this flag.
    source.playOnAwake = true;
    source.setVolume(0.7f);
}

engine::GameObject& UiCanvas(engine::Engine& engine) {
    engine::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    return canvas;
}

// A UI object under `parent` anchored at `anchor` (fractions of the parent), `size` canvas units.
engine::GameObject& UiObject(engine::GameObject& parent, const char* name, glm::vec2 anchor,
                             glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f)) {
    engine::GameObject& object = parent.engine().CreateObject(name, &parent.transform());
    engine::Widget& widget = engine::Widget::Of(object);
    // With both anchors on one point the widget does not stretch with its parent, so sizeDelta is
    // its full size.
    widget.anchorMin = widget.anchorMax = anchor;
    widget.sizeDelta = size;
    widget.setAnchoredPosition(offset);
    return object;
}

// The box is estimated from the text rather than measured: 0.62 of the font size per byte plus 40
// units of slack. "SALE" at size 40 gets 4 * 24.8 + 40 = 139.2 by 64 units. Characters that take
// several bytes widen the box further.
engine::Text& Label(engine::GameObject& parent, const std::string& words, glm::vec2 anchor,
                    float fontSize, glm::vec4 colour = glm::vec4(1.0f),
                    glm::vec2 offset = glm::vec2(0.0f)) {
    engine::GameObject& object = UiObject(
        parent, "Label", anchor,
        {fontSize * 0.62f * static_cast<float>(words.size()) + 40.0f, fontSize * 1.6f}, offset);
    auto& text = object.AddComponent<engine::Text>();
    text.text = words;
    text.fontSize = fontSize;
    text.color = colour;
    text.bold = true;
    return text;
}

// Returns the image so that callers can go on to set a sprite or a partial fill on it.
engine::Image& Panel(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 size, glm::vec4 colour,
                     glm::vec2 offset = glm::vec2(0.0f)) {
    auto& image = UiObject(parent, "Panel", anchor, size, offset).AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

// Sets animator flags once the scene starts, so each model shows one move.
void Flags(engine::GameObject& model, std::initializer_list<const char*> flags) {
    // The model must already have an Animator, so call this after its Build function. An empty
    // list changes nothing.
    auto* animator = model.GetComponent<engine::Animator>();
    for (const char* flag : flags) animator->SetBool(flag, true);
}

// Also creates the scene's light, since a region's look is applied to camera and light as a pair.
// Only the camera is returned, for callers that move it.
engine::GameObject& AddCamera(engine::Engine& engine, glm::vec3 eye, glm::vec3 target,
                              Region region, float fov = 55.0f) {
    engine::GameObject& camera = engine.CreateObject("Main Camera");
    camera.transform().setPosition(eye);
    camera.transform().setRotation(LookRotation(target - eye));
    auto& view = camera.AddComponent<engine::Camera>();
    view.fieldOfView = fov;
    engine::GameObject& sun = engine.CreateObject("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    // Must come before the block below, which replaces some of the region's settings. BuildRunners
    // looks from z 8.2 towards -1.5 and gets the replacements; BuildTrack looks from -6.5 towards
    // 11.5 and keeps the region's own light and fog.
    RegionLook::For(region).Apply(view, light);
    // The stages face the camera, so their light comes over the camera's shoulder too.
    if (target.z < eye.z) {
        sun.transform().setRotation(LookRotation({-0.3f, -0.55f, -0.78f}));
        view.sunDirection = {-0.3f, 0.1f, -1.0f};
        view.fogStart = 60.0f;
    }
    return camera;
}

// Stage builds the steps from these two values and Spot places models by them; a step size written
// out in only one of the two would leave models floating or sunk.
constexpr float STEP_HEIGHT = 1.1f;
constexpr float STEP_DEPTH = 3.0f;

// A stage of steps for the gallery rows, so the back rows show above the front ones.
void Stage(engine::Engine& engine, Region region, int rows) {
    RegionLook look = RegionLook::For(region);
    MeshBuilder m(5);
    // Turns the shade variation off, so the floor and steps keep the plain colours given here.
    m.SetShadeVariation(0.0f);
    // Row 0 has no step and stands on this ground, which lies a hundredth below zero, just under
    // the models' feet.
    m.Quad({-40, -0.01f, -40}, {-40, -0.01f, 40}, {40, -0.01f, 40}, {40, -0.01f, -40}, look.ground);
    for (int row = 1; row < rows; ++row) {
        // The box is centred at half its height so that it rises from y = 0. Row 2 is 2.2 high,
        // centred at y 1.1 and z -6.
        float h = STEP_HEIGHT * static_cast<float>(row);
        float z = -STEP_DEPTH * static_cast<float>(row);
        m.Box({0, h * 0.5f, z}, {14.0f, h, STEP_DEPTH},
              Mix(look.track, look.trackEdge, 0.25f * static_cast<float>(row)));
        // A thin slab in a lighter mix covers the step, from h to h + 0.02, so its top stands out
        // from its front.
        m.Box({0, h + 0.01f, z}, {14.0f, 0.02f, STEP_DEPTH}, Mix(look.track, look.laneLine, 0.3f));
    }
    ModelParts::Add(engine.CreateObject("Stage"), "Floor", {0, 0, 0}, m.Build("gallery stage"));
}

// Where a model of a gallery row stands; the camera looks back along -z, so the first column is
// on the viewer's left.
glm::vec3 Spot(int row, int column, int columns, float spacing) {
    // Centres the row on x = 0 and counts down from positive x. Three columns 1.5 apart give 1.5,
    // 0 and -1.5.
    float x = (static_cast<float>(columns - 1) * 0.5f - static_cast<float>(column)) * spacing;
    return {x, STEP_HEIGHT * static_cast<float>(row), -STEP_DEPTH * static_cast<float>(row)};
}

// Captions are placed on the canvas by fixed fractions, not projected from the models, so moving
// the camera or the rows means adjusting the caption anchors as well.
void BuildRunners(engine::Engine& engine) {
    Stage(engine, Region::North, 2);
    for (int i = 0; i < RunnerModels::COUNT; ++i) {
        engine::GameObject& runner = engine.CreateObject(
            std::string(RunnerModels::TEMPLATE_NAMES[static_cast<std::size_t>(i)]));
        // Indices 0 to 2 fill the front row and the rest go on the step behind: index 4 becomes
        // row 1, column 1.
        runner.transform().setPosition(Spot(i < 3 ? 0 : 1, i % 3, 3, 1.5f));
        RunnerModels::Build(runner, i);
    }
    AddCamera(engine, {0, 3.2f, 8.2f}, {0, 1.7f, -1.5f}, Region::North);
    Music(engine, sound::SoundLibrary::MENU_MUSIC);
    engine::GameObject& canvas = UiCanvas(engine);
    Label(canvas, "THE RUNNERS", {0.5f, 0.93f}, 84.0f, {1.0f, 0.97f, 0.85f, 1.0f});
    // Listed in the order of the runner model indices. The loop below runs to RunnerModels::COUNT,
    // so this list needs an entry for each runner.
    const char* names[] = {"Zozeri", "Yomi", "Mazi", "Madam", "Jack", "Sonia"};
    for (int i = 0; i < RunnerModels::COUNT; ++i) {
        // Columns fall at 0.2, 0.5 and 0.8 from the left, matching Spot, whose column 0 is on the
        // viewer's left. The front row's captions sit lower on the canvas than the back row's.
        float x = 0.2f + 0.3f * static_cast<float>(i % 3);
        float y = i < 3 ? 0.245f : 0.685f;
        Panel(canvas, {x, y}, {250.0f, 70.0f}, {0.1f, 0.06f, 0.04f, 0.55f});
        Label(canvas, names[i], {x, y}, 44.0f);
    }
}

// Every kind of widget: panels, pictures filled part-way, buttons idle and disabled, aligned texts.
void BuildWidgets(engine::Engine& engine) {
    AddCamera(engine, {0, 2.0f, 6.0f}, {0, 2.0f, 0.0f}, Region::East);
    engine::GameObject& canvas = UiCanvas(engine);
    Label(canvas, "Widgets", {0.5f, 0.95f}, 80.0f);
    engine::Image& backdrop =
        Panel(canvas, {0.5f, 0.52f}, {980.0f, 1500.0f}, {0.05f, 0.05f, 0.12f, 0.75f});
    (void)backdrop;
    // One row of bars for each fill method; the loop below takes its row count as a literal 3.
    const engine::Image::FillMethod methods[] = {engine::Image::FillMethod::Horizontal,
                                                 engine::Image::FillMethod::Vertical,
                                                 engine::Image::FillMethod::Radial360};
    for (int m = 0; m < 3; ++m) {
        for (int k = 0; k < 4; ++k) {
            glm::vec2 anchor{0.2f + 0.2f * static_cast<float>(k),
                             0.82f - 0.1f * static_cast<float>(m)};
            // A faint square of the same size and place as the bar, so the part left unfilled can
            // still be seen.
            Panel(canvas, anchor, {150.0f, 150.0f}, {1.0f, 1.0f, 1.0f, 0.15f});
            engine::Image& bar =
                Panel(canvas, anchor, {150.0f, 150.0f}, {0.98f, 0.75f, 0.2f, 1.0f});
            bar.fillMethod = methods[m];
            // Gives 0.15, 0.4, 0.65 and 0.9 across the row, so each bar stops short of full and
            // shows its cut edge.
            bar.setFillAmount(0.25f * static_cast<float>(k + 1) - 0.1f);
        }
    }
    const char* captions[] = {"Play", "Shop", "Locked"};
    for (int b = 0; b < 3; ++b) {
        glm::vec2 anchor{0.5f, 0.5f - 0.09f * static_cast<float>(b)};
        engine::GameObject& object = UiObject(canvas, captions[b], anchor, {520.0f, 130.0f});
        auto& face = object.AddComponent<engine::Image>();
        face.color =
            b == 1 ? glm::vec4(0.2f, 0.6f, 0.9f, 1.0f) : glm::vec4(0.15f, 0.7f, 0.3f, 1.0f);
        auto& button = object.AddComponent<engine::Button>();
        // Only the third button, "Locked", is disabled, which puts the idle and disabled looks
        // side by side.
        button.setInteractable(b != 2);
        // Parented to the button rather than the canvas, so the anchor means the middle of the
        // button.
        Label(object, captions[b], {0.5f, 0.5f}, 56.0f);
    }
    const char* corners[] = {"upper left",  "upper centre",  "upper right",
                             "middle left", "middle centre", "middle right",
                             "lower left",  "lower centre",  "lower right"};
    engine::GameObject& box = UiObject(canvas, "Alignments", {0.5f, 0.14f}, {900.0f, 300.0f});
    box.AddComponent<engine::Image>().color = {0.9f, 0.85f, 0.75f, 1.0f};
    for (int a = 0; a < 9; ++a) {
        engine::GameObject& cell = engine.CreateObject("Aligned", &box.transform());
        // Each of the nine cells covers the whole box, so the texts share one rectangle and only
        // their alignment keeps them apart.
        engine::Widget::Of(cell).StretchToParent();
        auto& text = cell.AddComponent<engine::Text>();
        text.text = corners[a];
        text.fontSize = 34.0f;
        // The cast relies on Text::Alignment counting from upper left to lower right, row by row,
        // in the same order as the captions above. Reordering either one mislabels the texts.
        text.alignment = static_cast<engine::Text::Alignment>(a);
    }
    engine::GameObject& turned = UiObject(canvas, "Turned", {0.85f, 0.3f}, {200.0f, 60.0f});
    // Turns the panel 20 degrees about z. The label added below is its child, which shows whether
    // text follows a turned parent.
    turned.transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, 20))));
    turned.AddComponent<engine::Image>().color = {0.85f, 0.2f, 0.25f, 1.0f};
    Label(turned, "SALE", {0.5f, 0.5f}, 40.0f);
}

// Every app picture by name, large and small, on a dark card and on a light one.
void BuildPictures(engine::Engine& engine) {
    AddCamera(engine, {0, 2.0f, 6.0f}, {0, 2.0f, 0.0f}, Region::South);
    engine::GameObject& canvas = UiCanvas(engine);
    Label(canvas, "PICTURES", {0.5f, 0.95f}, 80.0f);
    Panel(canvas, {0.5f, 0.5f}, {1000.0f, 1560.0f}, {0.05f, 0.04f, 0.12f, 0.85f});
    Panel(canvas, {0.5f, 0.1f}, {1000.0f, 170.0f}, {0.95f, 0.9f, 0.8f, 1.0f});
    // The grid follows this list, so a picture added to AppPictures shows up here without a change
    // to the loop.
    const std::vector<std::string>& names = AppPictures::Names();
    constexpr int COLUMNS = 4;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Fills the grid row by row: index 5 gives column 1, row 1, anchored at (0.386, 0.665).
        const int column = static_cast<int>(i) % COLUMNS;
        const int row = static_cast<int>(i) / COLUMNS;
        const glm::vec2 anchor{0.16f + 0.226f * static_cast<float>(column),
                               0.83f - 0.165f * static_cast<float>(row)};
        Panel(canvas, anchor, {200.0f, 200.0f}, glm::vec4(1.0f)).setSprite(names[i]);
        // The offset drops the name 130 units, clear of the picture, which reaches 100 units below
        // its own centre.
        Label(canvas, names[i], anchor, 24.0f, {0.85f, 0.82f, 0.95f, 1.0f}, {0.0f, -130.0f});
        // The same picture at the size of a counter's icon, on light and on dark.
        const glm::vec2 small{0.06f + 0.068f * static_cast<float>(i), 0.1f};
        // These stay in a single line, 0.068 of the canvas apart. Index 13 lands at 0.944, but
        // index 14 would be centred at 1.012, past the right edge.
        Panel(canvas, small, {64.0f, 64.0f}, glm::vec4(1.0f)).setSprite(names[i]);
    }
}

// Shows one pose per figure, three to a row. The position of a pose in the list also decides its
// place on the stage, its runner model and whether a prop is shown.
void BuildPoses(engine::Engine& engine) {
    Stage(engine, Region::South, 3);
    const std::initializer_list<const char*> poses[] = {
        {},        {"playerJump"},      {"playerRoll"},    {"strafeLeft"}, {"stagger"},
        {"throw"}, {"startSkateboard"}, {"startPiloting"}, {"fallingIdle"}};
    int index = 0;
    for (const auto& flags : poses) {
        int row = index / 3, column = index % 3;
        engine::GameObject& runner = engine.CreateObject("Pose" + std::to_string(index));
        runner.transform().setPosition(Spot(row, column, 3, 1.8f));
        // There are more poses than runners, so the models repeat from the first once they run
        // out.
        RunnerModels::Build(runner, index % RunnerModels::COUNT);
        // Only the first figure, which has no flags, is kept running; the others show the move
        // their flag selects.
        runner.GetComponent<FigurePoser>()->alwaysRun = index == 0;
        Flags(runner, flags);
        // Indices 6 and 7 are the skateboard and piloting poses, whose props are switched on by
        // hand here. Inserting a pose earlier in the list means changing these numbers too.
        if (index == 6)
            runner.transform().Find(RunnerModels::GROUNDNUT_PEEL)->gameObject().SetActive(true);
        if (index == 7)
            runner.transform().Find(RunnerModels::BROOMSTICK)->gameObject().SetActive(true);
        ++index;
    }
    AddCamera(engine, {0, 5.2f, 9.6f}, {0, 2.4f, -3.0f}, Region::South);
}

// Fills the stage from the back: the Zuruzare on row 2, the witches on row 1 and the monkeys on
// the ground in front.
void BuildCreatures(engine::Engine& engine) {
    Stage(engine, Region::East, 3);
    const char* attacks[] = {"FirstAttack", "FifthStickAttack", "SecondStickAttack"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& chaser = engine.CreateObject("Zuruzare" + std::to_string(i));
        chaser.transform().setPosition(Spot(2, i, 3, 2.2f));
        CreatureModels::BuildZuruzare(chaser);
        // Has to follow BuildZuruzare, which makes sure the Animator exists.
        Flags(chaser, {attacks[i]});
    }
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& witch = engine.CreateObject("Witch" + std::to_string(i));
        witch.transform().setPosition(Spot(1, i, 3, 1.8f));
        CreatureModels::BuildWitch(witch);
        // Each witch takes the attack flag at her own index, so that array needs at least three
        // entries.
        Flags(witch, {FigurePoser::WITCH_ATTACK_FLAGS[static_cast<std::size_t>(i)]});
    }
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& monkey = engine.CreateObject("Monkey" + std::to_string(i));
        monkey.transform().setPosition(Spot(0, i, 2, 2.0f));
        // Monkey 0 stands at x = 1 and looks along (1, 0, 1), monkey 1 is its mirror image. Both
        // are turned 45 degrees outwards, showing their flanks as well as their faces.
        monkey.transform().setRotation(
            LookRotation(i == 0 ? glm::vec3(1, 0, 1) : glm::vec3(-1, 0, 1)));
        CreatureModels::BuildMonkey(monkey);
        // One monkey is made to run and the other is not, so both states can be compared.
        monkey.GetComponent<FigurePoser>()->alwaysRun = i == 0;
    }
    AddCamera(engine, {0, 5.4f, 10.5f}, {0, 2.6f, -3.2f}, Region::East);
}

void BuildItems(engine::Engine& engine) {
    Stage(engine, Region::North, 4);
    // Positions the object before its model is built and returns it, so it can be passed straight
    // to a PropModels function.
    auto place = [&](const char* name, glm::vec3 at) -> engine::GameObject& {
        engine::GameObject& object = engine.CreateObject(name);
        object.transform().setPosition(at);
        return object;
    };
    // Front row: the pickups.
    engine::GameObject& coin = place("ASA", Spot(0, 0, 4, 1.3f) + glm::vec3(0, 1.0f, 0));
    // Uses the same angles as the coins in BuildTrack, so the coin stands here as it does on the
    // track.
    coin.transform().setRotation(glm::quat(glm::radians(PropModels::COIN_STANDING_EULER)));
    PropModels::BuildAsaCoin(coin);
    PropModels::BuildCoconut(place("Coconut", Spot(0, 1, 4, 1.3f) + glm::vec3(0, 0.6f, 0)));
    engine::GameObject& arrow = place("Arrow", Spot(0, 2, 4, 1.3f) + glm::vec3(0.2f, 1.4f, 0.4f));
    arrow.transform().setRotation(LookRotation({1, 0, -0.6f}));
    PropModels::BuildArrow(arrow);
    PropModels::BuildEvilPot(place("EvilPot", Spot(0, 3, 4, 1.3f) + glm::vec3(0, 0, -0.3f)));
    // Second and third rows: the eight power-ups.
    const PowerUpKind kinds[] = {PowerUpKind::Calabash,       PowerUpKind::Feather,
                                 PowerUpKind::Fura,           PowerUpKind::GroundnutPeel,
                                 PowerUpKind::Kitto,          PowerUpKind::Broomstick,
                                 PowerUpKind::PhoenixFeather, PowerUpKind::DivineBroomstick};
    // Rows 1 and 2 take four each: i = 5 goes to row 2, column 1. The count must match the list
    // above.
    for (int i = 0; i < 8; ++i) {
        PropModels::BuildPowerUp(place("PowerUp", Spot(1 + i / 4, i % 4, 4, 1.5f)), kinds[i]);
    }
    // Back row: the obstacles, and the lightning over them.
    const ObstacleKind obstacles[] = {ObstacleKind::Boulder, ObstacleKind::LogBarrier,
                                      ObstacleKind::RollBar, ObstacleKind::Cart};
    for (int i = 0; i < 4; ++i)
        PropModels::BuildObstacle(place("Obstacle", Spot(3, i, 4, 2.2f)), obstacles[i]);
    // Shares the boulder's column but is lifted and set back: Spot gives (3.3, 3.3, -9), so the
    // bolt is placed at (3.3, 10.5, -11).
    PropModels::BuildLightning(
        place("Lightning", Spot(3, 0, 4, 2.2f) + glm::vec3(0.0f, 7.2f, -2.0f)));
    // Uses a wider view than the default 55 degrees, as this stage has four rows.
    AddCamera(engine, {0, 6.5f, 9.0f}, {0, 2.6f, -4.5f}, Region::North, 60.0f);
}

// Lays a finite stretch of track and sends a runner down it. With `bridge` set, the third tile is
// the river crossing, the tiles before it keep `region` and those after it are South.
void BuildTrack(engine::Engine& engine, Region region, bool bridge) {
    const int tiles = 7;
    for (int i = 0; i < tiles; ++i) {
        engine::GameObject& tile = engine.CreateObject("Tile" + std::to_string(i));
        // Starts 10 units behind the runner, so there is track under the chaser and the camera.
        // The origins run from -10 to 170, and the bridge, when present, is at 50.
        tile.transform().setPosition({0, 0, TILE_LENGTH * static_cast<float>(i) - 10.0f});
        if (bridge && i == 2) {
            TrackScenery::BuildBridge(tile, TILE_LENGTH);
        } else {
            Region shown = bridge && i > 2 ? Region::South : region;
            TrackScenery::BuildTile(tile, shown, i % 7, TILE_LENGTH);
        }
    }
    // Coins down the middle lane, power-ups and obstacles in the others.
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& coin = engine.CreateObject("ASA");
        // The coins use the middle lane only in the bridge scene and x = 1.6 in the others. Ten of
        // them reach from z = 8 to 27.8.
        coin.transform().setPosition(
            {bridge ? 0.0f : 1.6f, 1.0f, 8.0f + 2.2f * static_cast<float>(i)});
        // Each coin is turned 25 degrees further than the one before, so the row shows the coin
        // from many sides.
        coin.transform().setRotation(
            glm::quat(glm::radians(PropModels::COIN_STANDING_EULER + glm::vec3(0, 0, 25.0f * i))));
        PropModels::BuildAsaCoin(coin);
    }
    engine::GameObject& boulder = engine.CreateObject("Obstacle");
    boulder.transform().setPosition({-1.6f, 0, 24.0f});
    PropModels::BuildObstacle(boulder, ObstacleKind::Boulder);
    engine::GameObject& bar = engine.CreateObject("Obstacle");
    bar.transform().setPosition({0.0f, 0, 42.0f});
    PropModels::BuildObstacle(bar, ObstacleKind::RollBar);
    engine::GameObject& pickup = engine.CreateObject("PowerUp");
    pickup.transform().setPosition({-1.6f, 0, 14.0f});
    PropModels::BuildPowerUp(
        pickup, region == Region::South ? PowerUpKind::GroundnutPeel : PowerUpKind::Feather);

    engine::GameObject& runner = engine.CreateObject(RunnerModels::TEMPLATE_NAMES[0]);
    runner.transform().setPosition({0, 0, 0});
    // Steps two models per region, so regions get different runners. The result has to stay below
    // RunnerModels::COUNT; the object keeps the first template's name whichever model is built.
    RunnerModels::Build(runner, static_cast<int>(region) * 2);
    engine::GameObject& chaser = engine.CreateObject("Zuruzare");
    chaser.transform().setPosition({0, 0, -3.2f});
    CreatureModels::BuildZuruzare(chaser);
    // Where the run's own camera stands: high enough to see the runner over the Zuruzare.
    engine::GameObject& camera =
        AddCamera(engine, {0, 7.0f, -6.5f}, {0, 0.6f, 11.5f}, region, 60.0f);
    Music(engine, sound::SoundLibrary::GAMEPLAY_SOUNDTRACK);
    // Sits on the runner, so the component's own transform is the runner's. The camera and chaser
    // are handed over at their starting places, and those offsets last for the whole run.
    auto& run = runner.AddComponent<GalleryRun>();
    run.camera = &camera;
    run.chaser = &chaser;
}

}  // namespace

const std::vector<std::string>& ArtGallery::Names() {
    // The order must match the builders in Register, where the index alone ties a name to its
    // scene.
    static const std::vector<std::string> names = {
        "ArtGallery",       "ArtGalleryPoses",   "ArtGalleryWidgets", "ArtGalleryCreatures",
        "ArtGalleryItems",  "ArtGalleryNorth",   "ArtGallerySouth",   "ArtGalleryEast",
        "ArtGalleryBridge", "ArtGalleryPictures"};
    return names;
}

void ArtGallery::Register(engine::Engine& engine) {
    // BuildTrack takes a region and a bridge flag, so lambdas wrap it to fit the one-argument
    // Builder type.
    const auto builders = std::vector<engine::SceneManager::Builder>{
        BuildRunners,
        BuildPoses,
        BuildWidgets,
        BuildCreatures,
        BuildItems,
        [](engine::Engine& e) { BuildTrack(e, Region::North, false); },
        [](engine::Engine& e) { BuildTrack(e, Region::South, false); },
        [](engine::Engine& e) { BuildTrack(e, Region::East, false); },
        [](engine::Engine& e) { BuildTrack(e, Region::North, true); },
        BuildPictures};
    // Runs over the builders and reads the name at the same index, so a new scene needs an entry
    // at the same place in both lists.
    for (std::size_t i = 0; i < builders.size(); ++i)
        engine.scenes().Register(Names()[i], builders[i]);
}

}  // namespace art
