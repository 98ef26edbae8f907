#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace art {

/// Preview scenes that show every model, pose and region so the art can be judged on its own:
/// "ArtGallery" (the six runners), "ArtGalleryPoses" (a runner in each of its moves),
/// "ArtGalleryWidgets" (every kind of UI widget the renderer draws),
/// "ArtGalleryCreatures" (the Zuruzare's attacks, the witch's, the monkey), "ArtGalleryItems"
/// (coins, hazards, power-ups, obstacles, carried things), and "ArtGalleryNorth",
/// "ArtGallerySouth", "ArtGalleryEast", "ArtGalleryBridge" (a runner on the bent track of each
/// region and at the river). Not part of the game's flow: only the app registers them, for
/// screenshots.
class ArtGallery {
  public:
    /// Registers every gallery scene with the engine.
    static void Register(engine::Engine& engine);
    /// The names of the gallery scenes.
    static const std::vector<std::string>& Names();
};

}  // namespace art
