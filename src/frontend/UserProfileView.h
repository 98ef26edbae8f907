#pragma once

#include "engine/Engine.h"
#include "frontend/CounterWidgets.h"
#include "frontend/ProfileView.h"

/// The player's profile page (the main menu's overlay and the profile screen): picture, name,
/// id, high score, rank and every count, filled each time the page is shown.
class UserProfileView : public engine::Component {
  public:
    /// Scene data: the page's widgets (any may be unset).
    ProfileView view;
    engine::Ref<engine::Text> textUserRank;
    CounterWidgets counters;

    /// Fills the page from the profile and looks for the player's picture.
    void OnEnable() override;

  private:
    engine::Task GetUserImage();
};
