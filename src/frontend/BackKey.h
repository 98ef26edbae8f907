#pragma once

#include <functional>

#include "engine/Component.h"

/// The desktop's Escape key and the phone's back button on a menu screen: each press steps back
/// once, as the screen's own back control would.
class BackKey : public engine::Component {
  public:
    /// Scene data: what one step back does.
    std::function<void()> onBack;

    /// Reads the key.
    void Update() override;
};
