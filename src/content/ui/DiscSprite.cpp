/*
 * Draws a white disc with a transparent surround into a 256-pixel square, once on the first call,
 * and hands the same sprite to every caller.
 */
#include "content/ui/DiscSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace uikit {

engine::SpriteRef DiscSprite() {
    static const engine::SpriteRef disc = [] {
        constexpr int SIZE = 256;
        auto pixels = std::make_shared<std::vector<std::uint8_t>>(SIZE * SIZE * 4);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Samples at the pixel's centre, mapped to -1 to 1: x = 0 gives about -0.996.
                float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
                float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
                // One pixel of soft edge.
                float edge = (1.0f - std::sqrt(dx * dx + dy * dy)) * SIZE / 2.0f;
                auto* pixel = &(*pixels)[static_cast<std::size_t>((y * SIZE + x) * 4)];
                // White even where alpha is 0, so smoothing at the rim blends in no dark colour.
                pixel[0] = pixel[1] = pixel[2] = 255;
                // Alpha follows the distance inside the rim: half a pixel gives 127.
                pixel[3] = static_cast<std::uint8_t>(std::clamp(edge, 0.0f, 1.0f) * 255.0f);
            }
        }
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->textureWidth = sprite->textureHeight = SIZE;
        sprite->pixels = std::move(pixels);
        return engine::SpriteRef(sprite);
    }();
    return disc;
}

}  // namespace uikit
