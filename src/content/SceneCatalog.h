#pragma once

#include <string_view>

#include "foundation/SceneNames.h"

namespace engine {
class Engine;
}

/// The scene the game opens with.
inline constexpr std::string_view FIRST_SCENE = SceneNames::SPLASH_SCENE;

/// Registers every scene of the game under its name; "GameplayScene" and "GamePlayScene" name the
/// same scene.
void RegisterScenes(engine::Engine& engine);
