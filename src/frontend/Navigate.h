#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

/// A component of the settings scene with no behaviour of its own.
class Navigate : public engine::Component {
  private:
    engine::Ref<engine::GameObject> controllerLogin;
    engine::Ref<engine::Text> errorText;
    int val = 0;
};
