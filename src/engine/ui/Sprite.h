#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

/// A picture an image shows: one of the app's pictures by name, or one made at run time from
/// pixels (a player's profile picture).
struct Sprite {
    /// The app picture's name; empty for a made picture.
    std::string name;
    /// A made picture: its size and RGBA8 pixels, rows from the bottom up.
    int textureWidth = 0;
    int textureHeight = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    /// The part of the picture shown, in pixels (empty: the whole picture).
    Rect rect;
    /// The sprite's own pivot, 0 to 1 across its rect.
    glm::vec2 pivot{0.5f};

    /// A sprite of the app's picture `pictureName`.
    static std::shared_ptr<const Sprite> Named(std::string pictureName) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(pictureName);
        return sprite;
    }
};

/// A sprite as scene data refers to it; null when the slot is empty.
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
