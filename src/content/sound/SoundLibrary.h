#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"

namespace sound {

/// Every sound of the game, synthesized on first use and then shared: the effects and voices
/// that `SoundController` plays, the menu music and the gameplay soundtrack (both loop without a
/// seam), the monkey's chatter and the evil pot's bubbling. Scene builders take clips by name.
class SoundLibrary {
  public:
    /// The clip named `name`, or null (with nothing logged) for a name no clip has.
    static engine::AudioClipRef Find(std::string_view name);
    /// Every clip name, in the order below.
    static const std::vector<std::string>& Names();

    /// The clips of a numbered family ("crash" gives "crash 1", "crash 2", …).
    static std::vector<engine::AudioClipRef> Family(std::string_view family);

    /// The single clips.
    static constexpr const char* START = "start";
    static constexpr const char* PICKUP = "pickup";
    static constexpr const char* ARROW = "arrow";
    static constexpr const char* ERROR_POP_UP = "error";
    static constexpr const char* PURCHASE = "purchase";
    static constexpr const char* MENU_MUSIC = "menu music";
    static constexpr const char* GAMEPLAY_SOUNDTRACK = "gameplay soundtrack";
    /// The families, with their sizes.
    static constexpr const char* CHASER_ATTACK = "chaser attack";    // 7
    static constexpr const char* END_GAME = "end game";              // 4
    static constexpr const char* BUY_LIFE = "buy life";              // 3
    static constexpr const char* SWIPE = "swipe";                    // 3
    static constexpr const char* POWER_UP = "power up";              // 3
    static constexpr const char* CRASH = "crash";                    // 3
    static constexpr const char* SUPER_SANDALS = "super sandals";    // 2
    static constexpr const char* MONKEY_CHATTER = "monkey chatter";  // 4
    static constexpr const char* MAGIC_POT = "magic pot";            // 3
};

}  // namespace sound
