/*
 * Makes the templates for the track's tiles: ordinary and power-up tiles for a region, and the
 * bridge. The rows of a tile are chosen when its template is made and captured by value, while its
 * objects are created when the build function runs on a tile. That function lays the ground and
 * scenery first, then places obstacles, coins and pickups as children of the tile, by lane and by
 * distance into it. Nothing but the pickup table is cached, so each call returns new templates.
 */
#include "content/gameplay/TrackTiles.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "content/art/PropModels.h"
#include "content/art/Region.h"
#include "content/art/TrackScenery.h"
#include "content/gameplay/TrackLayout.h"
#include "content/sound/DistanceFade.h"
#include "content/sound/SoundLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/BigClayPotScript.h"
#include "motion/ObstacleScript.h"
#include "motion/PickupEffects.h"
#include "motion/PowerUpEffects.h"
#include "run/ASAPickupScript.h"
#include "run/CalabashPowerupScript.h"
#include "run/CoconutPickupScript.h"
#include "run/FeatherPoweup.h"
#include "run/FuraPowerup.h"
#include "run/GroundnutPeelPowerup.h"
#include "run/KittoPowerup.h"

namespace tracktiles {

namespace {

using tracklayout::LANE_X;
using tracklayout::TILE_LENGTH;

constexpr int REGIONS = 3;
// Sizes the layout and pickup tables and bounds the loop over power-up tiles. One kind number
// indexes both tables, so their orders must match: kind 3 is the groundnut peel and starts from
// layout 2.
constexpr int POWERUP_KINDS = 5;
// The ordinary layouts the power-up tiles reuse: none closes all three lanes.
constexpr std::array<int, POWERUP_KINDS> POWERUP_LAYOUTS{3, 5, 6, 2, 4};
constexpr float COIN_HEIGHT = 1.0f;
constexpr float COIN_SPACING = 2.0f;
// With the spacing of 2, a line covers 8 units from its first coin to its last, which fits between
// two rows 25 apart.
constexpr int COINS_PER_LINE = 5;
// Beyond the last row at 65 and before the tile's end at 80.
constexpr float COCONUT_Z = 74.0f;
// Between the first row at 15 and the middle row at 40, 12 units before the latter.
constexpr float POWERUP_Z = 28.0f;

const char* RegionName(int region) {
    static const std::array<const char*, REGIONS> names{"North", "South", "East"};
    // The wrap applies to the name alone; row order, mirroring and scenery use `region` as given,
    // so callers should pass 0 to 2.
    return names[static_cast<std::size_t>(region % REGIONS)];
}

// Each region reads the seven layouts in its own order, and the south mirrors them, so the
// regions do not repeat one another tile for tile.
std::vector<TrackRow> RegionRows(int region, int layout) {
    // Adding a fixed shift modulo 7 still visits every layout once. Layout 0 reads index 0 in
    // region 0, 3 in region 1 and 6 in region 2; layout 5 in region 2 reads 11 % 7 = 4.
    int index = (layout + region * 3) % tracklayout::LAYOUTS;
    const std::vector<TrackRow>& rows = tracklayout::Rows(index);
    return region == 1 ? tracklayout::Mirrored(rows) : rows;
}

// The position is local to the tile, so the child keeps its place when the tile is moved. `lane`
// indexes the lane table directly and must be 0 to 2.
engine::GameObject& Child(engine::GameObject& tile, std::string name, int lane, float z,
                          float height = 0.0f) {
    engine::GameObject& child = tile.engine().CreateObject(std::move(name), &tile.transform());
    child.transform().setLocalPosition({LANE_X[static_cast<std::size_t>(lane)], height, z});
    return child;
}

engine::BoxCollider& Trigger(engine::GameObject& object, glm::vec3 size,
                             glm::vec3 centre = glm::vec3(0.0f)) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = centre;
    return box;
}

void AddGround(engine::GameObject& tile) {
    auto& ground = tile.AddComponent<engine::BoxCollider>();
    // The box is 1 thick and centred at -0.5, so its top lies at height 0. Along the tile it runs
    // from 40 - 42.5 = -2.5 to 82.5, reaching 2.5 past either end.
    ground.center = {0.0f, -0.5f, TILE_LENGTH * 0.5f};
    ground.size = {tracklayout::GROUND_WIDTH, 1.0f, tracklayout::GROUND_LENGTH};
}

void AddThing(engine::GameObject& tile, LaneThing thing, int lane, float z) {
    if (thing == LaneThing::Free) return;
    // Indexed by the value of `LaneThing`, so the entries must follow the enum's order. The first
    // is never read, because a free lane has already returned.
    static const std::array<const char*, 6> names{"",        "Boulder", "LogBarrier",
                                                  "RollBar", "Cart",    "EvilPot"};
    engine::GameObject& object = Child(tile, names[static_cast<std::size_t>(thing)], lane, z);
    Trigger(object, tracklayout::VolumeSize(thing),
            {0.0f, tracklayout::VolumeCentreHeight(thing), 0.0f});
    // The pot returns early and so gets neither the ground-obstacle tag nor `ObstacleScript`; its
    // own script takes their place.
    if (thing == LaneThing::Pot) {
        auto& pot = object.AddComponent<BigClayPotScript>();
        pot.myAudio = object.AddComponent<engine::AudioSource>();
        pot.magicPotSounds = sound::SoundLibrary::Family(sound::SoundLibrary::MAGIC_POT);
        object.AddComponent<sound::DistanceFade>().loudest = 0.45f;
        art::PropModels::BuildEvilPot(object);
        return;
    }
    object.setTag(std::string(Constants::GroundObstacleTag));
    object.AddComponent<ObstacleScript>();
    // Also in enum order. The first and last entries only keep the positions aligned, since free
    // lanes and pots never get here.
    static const std::array<art::ObstacleKind, 6> kinds{
        art::ObstacleKind::Boulder, art::ObstacleKind::Boulder, art::ObstacleKind::LogBarrier,
        art::ObstacleKind::RollBar, art::ObstacleKind::Cart,    art::ObstacleKind::Boulder};
    art::PropModels::BuildObstacle(object, kinds[static_cast<std::size_t>(thing)]);
}

// Places coins from `fromZ` on: a start of 20 gives 20, 22, 24, 26 and 28.
void AddCoinLine(engine::GameObject& tile, int lane, float fromZ) {
    for (int i = 0; i < COINS_PER_LINE; ++i) {
        engine::GameObject& coin =
            Child(tile, "AsaCoin", lane, fromZ + COIN_SPACING * static_cast<float>(i), COIN_HEIGHT);
        coin.setTag(std::string(Constants::ASATag));
        coin.transform().setLocalRotation(
            glm::quat(glm::radians(art::PropModels::COIN_STANDING_EULER)));
        // Centred on the coin at height 1, so it can be touched between 0.6 and 1.4 above the
        // ground.
        Trigger(coin, glm::vec3(0.8f));
        coin.AddComponent<ASAPickupScript>();
        coin.AddComponent<PickupEffects>();
        art::PropModels::BuildAsaCoin(coin);
    }
}

void AddCoconut(engine::GameObject& tile, int lane) {
    // Not tagged "Coconut": that tag marks the thrown one, which takes a monkey with it.
    engine::GameObject& coconut = Child(tile, "CoconutPickup", lane, COCONUT_Z, COIN_HEIGHT);
    Trigger(coconut, glm::vec3(0.8f));
    coconut.AddComponent<CoconutPickupScript>();
    coconut.AddComponent<PickupEffects>();
    art::PropModels::BuildCoconut(coconut);
}

// The first free lane of `row`, looked for from `preferred` on.
int FreeLane(const TrackRow& row, int preferred) {
    // Wraps round the lanes: a preference of 5 tries 2, then 0, then 1. `preferred` may exceed 2
    // but must not be negative.
    for (int step = 0; step < 3; ++step) {
        int lane = (preferred + step) % 3;
        if (row.lanes[static_cast<std::size_t>(lane)] == LaneThing::Free) return lane;
    }
    // Reached when all three lanes are taken, as in a row of three logs; the coins then lead to
    // something the runner has to jump or roll under.
    return preferred % 3;
}

// The rows, then coins leading into a lane that is free at each row, and a coconut beyond.
void AddRows(engine::GameObject& tile, const std::vector<TrackRow>& rows, int variant) {
    float lineStart = 2.0f;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int lane = 0; lane < 3; ++lane)
            AddThing(tile, rows[r].lanes[static_cast<std::size_t>(lane)], lane, rows[r].z);
        // The preference moves one lane on with each row, so the coins tend to wander. For layout
        // 3 in region 0 it starts at lane 0, which is free; at the middle row lane 1 holds a bar,
        // giving lane 2; at the last row lanes 2 and 0 are taken, giving lane 1.
        AddCoinLine(tile, FreeLane(rows[r], variant + static_cast<int>(r)), lineStart);
        // Starting 5 past the row clears what stands there; the lines begin at 2, 20, 45 and 70,
        // and the last ends at 78, still inside the tile.
        lineStart = rows[r].z + 5.0f;
    }
    // One lane over from the coconut, which at 74 would otherwise sit on the third coin of this
    // line.
    AddCoinLine(tile, (variant + 1) % 3, lineStart);
    AddCoconut(tile, variant % 3);
}

using PickupBuilder = std::function<void(engine::GameObject&)>;

// The type parameter selects the script and `kind` the model, so each pair in the table below must
// belong together. The caller adds the trigger volume.
template <class Pickup>
PickupBuilder PowerUp(art::PowerUpKind kind) {
    return [kind](engine::GameObject& pickup) {
        pickup.AddComponent<Pickup>();
        pickup.AddComponent<PowerUpEffects>();
        art::PropModels::BuildPowerUp(pickup, kind);
    };
}

const std::array<PickupBuilder, POWERUP_KINDS>& PowerUpPickups() {
    static const std::array<PickupBuilder, POWERUP_KINDS> pickups{
        PowerUp<CalabashPowerupScript>(art::PowerUpKind::Calabash),
        PowerUp<FeatherPoweup>(art::PowerUpKind::Feather),
        PowerUp<FuraPowerup>(art::PowerUpKind::Fura),
        PowerUp<GroundnutPeelPowerup>(art::PowerUpKind::GroundnutPeel),
        PowerUp<KittoPowerup>(art::PowerUpKind::Kitto),
    };
    return pickups;
}

engine::TemplateRef MakeTile(std::string name, std::function<void(engine::GameObject&)> build) {
    return std::make_shared<engine::Template>(engine::Template{std::move(name), std::move(build)});
}

}  // namespace

std::vector<engine::TemplateRef> OrdinaryTiles(int region) {
    std::vector<engine::TemplateRef> tiles;
    for (int layout = 0; layout < tracklayout::LAYOUTS; ++layout) {
        std::vector<TrackRow> rows = RegionRows(region, layout);
        // Names run from "NorthTile0" to "EastTile6".
        tiles.push_back(MakeTile(fmt::format("{}Tile{}", RegionName(region), layout),
                                 [rows, region, layout](engine::GameObject& tile) {
                                     AddGround(tile);
                                     art::TrackScenery::BuildTile(tile,
                                                                  static_cast<art::Region>(region),
                                                                  layout, TILE_LENGTH);
                                     AddRows(tile, rows, layout);
                                 }));
    }
    return tiles;
}

std::vector<engine::TemplateRef> PowerUpTiles(int region) {
    std::vector<engine::TemplateRef> tiles;
    for (int kind = 0; kind < POWERUP_KINDS; ++kind) {
        std::vector<TrackRow> rows =
            RegionRows(region, POWERUP_LAYOUTS[static_cast<std::size_t>(kind)]);
        tiles.push_back(
            MakeTile(fmt::format("{}PowerUpTile{}", RegionName(region), kind),
                     [rows, region, kind](engine::GameObject& tile) {
                         AddGround(tile);
                         // Numbers 7 to 11 keep the scenery variants apart from the 0 to 6 of the
                         // ordinary tiles.
                         art::TrackScenery::BuildTile(tile, static_cast<art::Region>(region),
                                                      tracklayout::LAYOUTS + kind, TILE_LENGTH);
                         // The variant is the kind, not the layout number, so the kind steers the
                         // choice of coin and coconut lanes.
                         AddRows(tile, rows, kind);
                         // The pickup floats in a lane the middle row leaves free.
                         int lane = FreeLane(rows[1], kind);
                         engine::GameObject& pickup = Child(tile, "PowerUp", lane, POWERUP_Z);
                         // The pickup object itself stands at ground level, so the box is raised
                         // by 1 and spans 0.5 to 1.5.
                         Trigger(pickup, glm::vec3(1.0f), {0.0f, 1.0f, 0.0f});
                         PowerUpPickups()[static_cast<std::size_t>(kind)](pickup);
                     }));
    }
    return tiles;
}

engine::TemplateRef Bridge() {
    return MakeTile("Bridge", [](engine::GameObject& tile) {
        AddGround(tile);
        art::TrackScenery::BuildBridge(tile, TILE_LENGTH);
        // With no rows to avoid, all coins stay in the middle lane: 20 to 28, 35 to 43 and 50 to
        // 58.
        for (float z : {20.0f, 35.0f, 50.0f}) AddCoinLine(tile, 1, z);
    });
}

}  // namespace tracktiles
