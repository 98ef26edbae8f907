/*
 * Fills the profile widgets from the player's data and turns the service's raw picture into a
 * sprite. Text goes through `Write`, which skips unset widgets; the picture is checked, flipped
 * row by row into a new buffer and handed to the image.
 */
#include "frontend/ProfileView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/PlayerData.h"
#include "platform/Services.h"
#include "platform/gameservice/GameService.h"

namespace {

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void ProfileView::ShowTexts(const PlayerData& player) const {
    Write(textUserName, player.getUsername());
    Write(textUserHighScore, std::to_string(player.getHighScore()));
    Write(textUserId, player.getPlayerId());
}

bool ProfileView::ShowPicture(engine::Engine& engine) const {
    engine::Image* image = imageProfileImage.get();
    // With no image widget there is nothing to wait for, so the answer is true and the caller
    // stops asking.
    if (!image) return true;
    std::optional<platform::UserPicture> picture =
        platform::Services::Of(engine).gameService->localUserImage();
    // The copies below read `height` rows of `width * 4` bytes, so the buffer must match exactly:
    // a 2 by 3 picture needs 24 bytes.
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() != static_cast<std::size_t>(picture->width * picture->height * 4)) {
        return false;
    }
    // The service gives rows from the top down; sprites hold them from the bottom up.
    const std::size_t row = static_cast<std::size_t>(picture->width) * 4;
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(picture->rgba.size());
    // Row `y` lands in row `height - 1 - y`: of 3 rows, row 0 goes to row 2.
    for (int y = 0; y < picture->height; ++y) {
        const auto from =
            picture->rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        std::copy(from, from + static_cast<std::ptrdiff_t>(row),
                  pixels->begin() + static_cast<std::ptrdiff_t>(
                                        row * static_cast<std::size_t>(picture->height - 1 - y)));
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->textureWidth = picture->width;
    sprite->textureHeight = picture->height;
    sprite->pixels = std::move(pixels);
    sprite->rect = engine::Rect{
        {0.0f, 0.0f}, {static_cast<float>(picture->width), static_cast<float>(picture->height)}};
    sprite->pivot = {0.0f, 0.0f};
    image->setSprite(engine::SpriteRef(std::move(sprite)));
    image->color = glm::vec4(1.0f);
    return true;
}
