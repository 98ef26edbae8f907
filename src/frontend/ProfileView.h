#pragma once

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PlayerData;

namespace engine {
class Engine;
}

/// The widgets that show who the player is (name, id, high score, picture); the main menu's
/// profile view and the profile screen fill theirs the same way. Any widget may be unset.
struct ProfileView {
    engine::Ref<engine::Text> textUserName, textUserId, textUserHighScore;
    engine::Ref<engine::Image> imageProfileImage;

    /// Writes the profile's name, id and high score (plain decimal).
    void ShowTexts(const PlayerData& player) const;
    /// Asks the game's service for the player's picture and shows the whole of it; false while the
    /// service has none, so the caller asks again next frame.
    bool ShowPicture(engine::Engine& engine) const;
};
