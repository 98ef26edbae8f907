#pragma once

#include <span>
#include <string_view>

#include "foundation/ItemKinds.h"

class PlayerData;

/// What one segment of a prize wheel gives: one of each of its kinds.
struct SpinnerPrize {
    /// The segment's name, as the pointer reads it ("Feather", "Jackpot").
    std::string_view segmentName;
    std::span<const ItemKind> kinds;
};

/// Every prize a wheel's segments may be named by, in the order the wheel shows them.
std::span<const SpinnerPrize> SpinnerPrizes();
/// The prize of the segment named `segmentName` (compared exactly), or null for any other name.
const SpinnerPrize* SpinnerPrizeFor(std::string_view segmentName);
/// The app picture that shows a prize: the trophy for a prize of several kinds, else its kind's.
std::string_view SpinnerPrizePicture(const SpinnerPrize& prize);
/// Adds the prize of `segmentName` to the profile; false (nothing added) for a name that is no
/// prize.
bool GrantSpinnerPrize(PlayerData& player, std::string_view segmentName);
