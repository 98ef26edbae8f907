/*
 * Copies the profile into the widgets on every enable, then retries the picture once a frame until
 * it shows.
 */
#include "frontend/UserProfileView.h"

#include <string>

#include "foundation/PlayerData.h"

void UserProfileView::OnEnable() {
    if (const PlayerData* player = PlayerData::instance.get()) {
        view.ShowTexts(*player);
        if (textUserRank) textUserRank->text = "#" + std::to_string(player->getPlayerRank());
        counters.Show(*player);
    }
    // Runs even when no profile exists.
    StartCoroutine(GetUserImage());
}

engine::Task UserProfileView::GetUserImage() {
    while (!view.ShowPicture(engine())) co_await engine::NextFrame{};
}
