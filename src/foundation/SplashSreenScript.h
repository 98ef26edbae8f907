#pragma once

#include "engine/Component.h"

/// The splash: 3 s of game time after its first frame it opens the sign-in scene.
class SplashSreenScript : public engine::Component {
  public:
    /// Seconds of game time the splash shows.
    static constexpr float SPLASH_SECONDS = 3.0f;

    SplashSreenScript();
    /// Schedules `GotoLoginScene`.
    void Start() override;
    /// Loads "LoginScene".
    void GotoLoginScene();
};
