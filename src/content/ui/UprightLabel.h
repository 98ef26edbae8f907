#pragma once

#include "engine/Component.h"

/// Keeps a label on a turning wheel reading upright: it goes round with its segment but never
/// turns itself.
class UprightLabel : public engine::Component {
  public:
    /// Undoes the turn the wheel gave the label this frame.
    void LateUpdate() override;
};
