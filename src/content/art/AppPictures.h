#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace art {

/// The app's pictures by name: the icons of the currencies, the counters and the items, painted
/// in code on first use and then shared. Images whose sprite carries one of these names show it.
class AppPictures {
  public:
    /// The picture named `name`, or null for a name no picture has.
    static engine::SpriteRef Find(std::string_view name);
    /// Every picture name.
    static const std::vector<std::string>& Names();

    /// Currencies and counters.
    static constexpr const char* ASA = "asa";
    static constexpr const char* COWRIE = "cowrie";
    static constexpr const char* COCONUT = "coconut";
    static constexpr const char* LIFE = "life";
    static constexpr const char* RANK = "rank";
    /// Items and power-ups.
    static constexpr const char* PHOENIX_FEATHER = "phoenix feather";
    static constexpr const char* DIVINE_BROOMSTICK = "divine broomstick";
    static constexpr const char* BROOMSTICK = "broomstick";
    static constexpr const char* FEATHER = "feather";
    static constexpr const char* GROUNDNUT_PEEL = "groundnut peel";
    static constexpr const char* KITTO = "kitto";
    static constexpr const char* FURA = "fura";
    static constexpr const char* CALABASH = "calabash";
    /// The game's own picture (a lantern at dusk), which sharing sends.
    static constexpr const char* APP_IMAGE = "AppImage";

    /// Pixels across (and up) every picture.
    static constexpr int SIZE = 128;
};

}  // namespace art
