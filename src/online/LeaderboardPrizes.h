#pragma once

#include <span>
#include <string_view>

#include "foundation/ItemKinds.h"

class PlayerData;

/// One part of a prize: so many of one kind of held thing.
struct PrizeGrant {
    ItemKind kind;
    int amount;
};

/// Which of the winnings panel's pictures shows a prize.
enum class PrizePicture { OsusuGold, OsusuSilver, OsusuBronze, AsaTrees };

/// What a place in last week's final list wins.
struct LeaderboardPrize {
    int rank;
    /// The winnings panel's title ("OSUSU PRO").
    std::string_view title;
    PrizePicture picture;
    std::span<const PrizeGrant> grants;
};

/// What the stored setting of a week's prize holds once a record post carrying the prize was
/// answered "Success", and once both posts of its claim were; before that the prize is owed.
constexpr int PRIZE_SAVED = 3, PRIZE_CLAIMED = 2;

/// The prize of last week's place `rank`, or null for a place that wins nothing (7 and lower).
const LeaderboardPrize* LastWeekPrize(int rank);
/// Adds every part of `prize` to the profile.
void GrantPrize(PlayerData& player, const LeaderboardPrize& prize);
