/*
 * Lays track tiles one after another along z as the runner advances. Awake measures the slot
 * length that later placements rely on, then Start lays the opening tiles and schedules two
 * repeating calls. Those calls create no tiles themselves: they raise flags and switch the region,
 * and the next SpawnTile uses up one flag, bridge before power-up. Each path through SpawnTile
 * moves spawnZ on by one slot, even when a template is missing.
 */
#include "motion/EnviromentManager.h"

#include <fmt/format.h>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/PlayerData.h"

namespace {

constexpr std::string_view NORTH = "north";
constexpr std::string_view SOUTH = "south";
constexpr std::string_view EAST = "east";

}  // namespace

EnviromentManager::EnviromentManager() {
    // The repeating calls in Start refer to these methods by the same strings, so a rename has to
    // be made in both places.
    RegisterCall("ChangeRegion", &EnviromentManager::ChangeRegion);
    RegisterCall("SpawnPowerUp", &EnviromentManager::SpawnPowerUp);
}

void EnviromentManager::Awake() {
    // A first tile whose box is 35 long gives slots of 30, so neighbouring boxes of that length
    // overlap by 5.
    tileLength = MeasureTileLength() - TILE_OVERLAP;
    if (PlayerData* profile = PlayerData::instance.get()) {
        // Without a profile, or with a number outside 0 to 2, the region stays at its initial
        // "north".
        switch (profile->getCurrentEnvironment()) {
            case 0:
                enviromentToShow = NORTH;
                break;
            case 1:
                enviromentToShow = SOUTH;
                break;
            case 2:
                enviromentToShow = EAST;
                break;
            default:
                break;
        }
    }
    engine().log().Write(fmt::format("Tile length: {}", tileLength));
}

float EnviromentManager::MeasureTileLength() const {
    if (tilesNorth.empty() || !tilesNorth.front()) {
        engine().log().Write("EnviromentManager: no first north tile to measure");
        return 0.0f;
    }
    // A template is a recipe, so it is built once under an inactive holder, where nothing of it
    // wakes, moves or touches anything, and read there.
    engine::GameObject& holder = engine().CreateObject("TileMeasure");
    holder.SetActive(false);
    engine::GameObject& sample = engine().Instantiate(*tilesNorth.front(), holder.transform());
    engine::BoxCollider* box = sample.GetComponentInChildren<engine::BoxCollider>(true);
    // The box size is in local units, so the scale is multiplied in: a size of 20 under a z scale
    // of 2 measures 40.
    float length = box ? box->size.z * box->transform().lossyScale().z : 0.0f;
    if (!box) engine().log().Write("EnviromentManager: the first north tile has no box volume");
    engine().Destroy(holder);
    return length;
}

void EnviromentManager::Start() {
    InvokeRepeating("ChangeRegion", REGION_SECONDS, REGION_SECONDS);
    InvokeRepeating("SpawnPowerUp", powerupSpawnInitTime, powerupSpawnIntervalTime);
    playerTransform = engine::GameObject::FindWithTag("Player");
    // Since firstTiles starts at 2, both passes lay the opening tile; the random branch would
    // serve a smaller starting count.
    for (int laid = 0; laid < 2; ++laid) {
        if (firstTiles > 0) {
            SpawnTile(OPENING_TILE, enviromentToShow);
            --firstTiles;
        } else {
            int index = DrawTileIndex();
            lastRandomNumer = index;
            SpawnTile(index, enviromentToShow);
        }
    }
}

void EnviromentManager::Update() {
    engine::GameObject* runner = playerTransform.get();
    if (!runner) return;
    // With slots of 30, spawnZ is 60 after the opening pair, so the next tile comes once the
    // runner's z exceeds 0. That moves spawnZ to 90, and the one after waits until z exceeds 30.
    // At most one tile is laid per frame.
    if (runner->transform().position().z > spawnZ - tileLength * static_cast<float>(amtOfTiles)) {
        int index = DrawTileIndex();
        lastRandomNumer = index;
        SpawnTile(index, enviromentToShow);
    }
}

int EnviromentManager::DrawTileIndex() {
    // Up to three draws: a repeat of the last tile stands only when all three agree on it.
    int index = engine().random().Range(0, ORDINARY_TILES);
    // Indexes run from 0 to 6, so a repeat survives all three draws about once in 343 times (1/7
    // cubed).
    if (index == lastRandomNumer) index = engine().random().Range(0, ORDINARY_TILES);
    if (index == lastRandomNumer) index = engine().random().Range(0, ORDINARY_TILES);
    return index;
}

void EnviromentManager::SpawnTile(int enviromentIndex, std::string_view region) {
    // A bridge takes the whole slot, and a power-up request pending at the same time waits for the
    // following tile. The flag is cleared before the tile is created, so a missing bridge template
    // leaves one gap and is not retried.
    if (shouldPutBridge) {
        shouldPutBridge = false;
        if (engine::GameObject* tile = Create(bridge)) SpawnFinishBridge(*tile, BRIDGE_OFFSET);
        return;
    }
    if (shouldShowPowerup) {
        shouldShowPowerup = false;
        int index = engine().random().Range(0, POWERUP_TILES);
        const auto& set = PowerUpTiles(region);
        // A draw past the end of the set, such as 4 from a set of 3, passes an empty template,
        // which Create logs and turns into an empty slot.
        if (engine::GameObject* tile =
                Create(index < static_cast<int>(set.size()) ? set[index] : nullptr)) {
            SpawnFinish(*tile);
        }
        return;
    }
    const auto& set = OrdinaryTiles(region);
    bool known = enviromentIndex >= 0 && enviromentIndex < static_cast<int>(set.size());
    if (engine::GameObject* tile = Create(known ? set[enviromentIndex] : nullptr))
        SpawnFinish(*tile);
}

// On null the slot has already been counted here, so callers must not advance spawnZ again. On
// success the tile is not yet placed, and the caller must finish it with SpawnFinish or
// SpawnFinishBridge.
engine::GameObject* EnviromentManager::Create(const engine::TemplateRef& recipe) {
    if (!recipe) {
        // A missing template still takes its slot, so the track goes on past the gap.
        engine().log().Write("EnviromentManager: a tile template is missing");
        spawnZ += tileLength;
        return nullptr;
    }
    return &engine().Instantiate(*recipe, transform());
}

void EnviromentManager::SpawnFinish(engine::GameObject& tile) {
    tile.transform().setPosition({0.0f, 0.0f, spawnZ});
    spawnZ += tileLength;
}

// The offset moves only the bridge, not the slot: with spawnZ at 60 and slots of 30, the bridge
// sits at 62.11 and the next tile still goes to 90.
void EnviromentManager::SpawnFinishBridge(engine::GameObject& tile, float offSet) {
    tile.transform().setPosition({0.0f, 0.0f, spawnZ + offSet});
    spawnZ += tileLength;
}

// Any name other than south or east falls back to the north set.
const std::vector<engine::TemplateRef>& EnviromentManager::OrdinaryTiles(
    std::string_view region) const {
    if (region == SOUTH) return tilesSouth;
    if (region == EAST) return tilesEast;
    return tilesNorth;
}

const std::vector<engine::TemplateRef>& EnviromentManager::PowerUpTiles(
    std::string_view region) const {
    if (region == SOUTH) return tilesSouthWithPowerups;
    if (region == EAST) return tilesEastWithPowerups;
    return tilesNorthWithPowerups;
}

// The number saved to the profile uses the same mapping that Awake reads: 0 north, 1 south, 2
// east. The bridge fills the next slot, and tiles of the new region follow it.
void EnviromentManager::ChangeRegion() {
    shouldPutBridge = true;
    ++regionChangeCounter;
    switch (regionCount) {
        case 0:
            enviromentToShow = SOUTH;
            regionCount = 1;
            break;
        case 1:
            enviromentToShow = EAST;
            regionCount = 2;
            break;
        default:
            enviromentToShow = NORTH;
            regionCount = 0;
            break;
    }
    if (PlayerData* profile = PlayerData::instance.get())
        profile->setCurrentEnvironment(regionCount);
}

// Requests do not add up: a second one arriving before the next power-up tile is laid merges with
// the first.
void EnviromentManager::SpawnPowerUp() {
    shouldShowPowerup = true;
}
