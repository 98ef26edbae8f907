#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"

/// Lays the endless track: tiles of the current region ahead of the runner, picked at random
/// without immediate repeats, a bridge at every region change (every 60 s, north → south → east)
/// and, from 30 s on and then every 60 s, one tile from the region's power-up set.
class EnviromentManager : public engine::Component {
  public:
    /// Ordinary tiles used per region, and power-up tiles used per region.
    static constexpr int ORDINARY_TILES = 7;
    static constexpr int POWERUP_TILES = 5;
    /// The ordinary tile every run opens with (twice).
    static constexpr int OPENING_TILE = 3;
    /// How much further ahead a bridge sits within its tile slot.
    static constexpr float BRIDGE_OFFSET = 2.11f;
    /// What the tile spacing is short of the first north tile's box volume.
    static constexpr float TILE_OVERLAP = 5.0f;
    /// Seconds between region changes.
    static constexpr float REGION_SECONDS = 60.0f;
    /// Seconds before the first power-up tile request, and between requests.
    static inline float powerupSpawnInitTime = 30.0f;
    static inline float powerupSpawnIntervalTime = 60.0f;
    /// Alternative timings no operation uses.
    static inline float powerupSpawnInitTimeTEST = 5.0f;
    static inline float powerupSpawnIntervalTimeTEST = 5.0f;

    /// The tile templates of the three regions (set by the scene).
    std::vector<engine::TemplateRef> tilesNorth;
    std::vector<engine::TemplateRef> tilesSouth;
    std::vector<engine::TemplateRef> tilesEast;
    std::vector<engine::TemplateRef> tilesNorthWithPowerups;
    std::vector<engine::TemplateRef> tilesSouthWithPowerups;
    std::vector<engine::TemplateRef> tilesEastWithPowerups;
    engine::TemplateRef bridge;

    EnviromentManager();

    /// Measures the tile length and takes the starting region from the profile.
    void Awake() override;
    /// Starts the region and power-up schedules, finds the runner and lays the two opening tiles.
    void Start() override;
    /// Lays one tile when the runner has come within two tile lengths of the next tile position.
    void Update() override;

    /// Read-only views for the autopilot and tests.
    float getTileLength() const { return tileLength; }
    float getSpawnZ() const { return spawnZ; }
    const std::string& getEnviromentToShow() const { return enviromentToShow; }
    int getRegionCount() const { return regionCount; }
    int getRegionChangeCounter() const { return regionChangeCounter; }
    int getLastRandomNumer() const { return lastRandomNumer; }
    bool getShouldPutBridge() const { return shouldPutBridge; }
    bool getShouldShowPowerup() const { return shouldShowPowerup; }

  private:
    void ChangeRegion();
    void SpawnPowerUp();
    void SpawnTile(int enviromentIndex, std::string_view region);
    void SpawnFinish(engine::GameObject& tile);
    void SpawnFinishBridge(engine::GameObject& tile, float offSet);
    int DrawTileIndex();
    engine::GameObject* Create(const engine::TemplateRef& recipe);
    const std::vector<engine::TemplateRef>& OrdinaryTiles(std::string_view region) const;
    const std::vector<engine::TemplateRef>& PowerUpTiles(std::string_view region) const;
    float MeasureTileLength() const;

    std::string enviromentToShow = "north";
    engine::Ref<engine::GameObject> playerTransform;
    float spawnZ = 0.0f;
    float tileLength = 0.0f;
    int amtOfTiles = 2;
    float spawnOffsetVal = 5.0f;
    bool isFirstTime = true;
    int regionChangeCounter = 0;
    int lastRandomNumer = 0;
    bool isStartOfGame = true;
    bool shouldPutBridge = false;
    bool shouldShowPowerup = false;
    int firstTiles = 2;
    int regionCount = 0;
};
