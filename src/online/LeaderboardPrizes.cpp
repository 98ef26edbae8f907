/*
 * Maps a final rank to its fixed prize and pays a prize into a profile, one grant at a time. The
 * prize table and the grant arrays behind it are compile-time constants, so a returned pointer and
 * the spans it leads to stay valid for the whole run.
 */
#include "online/LeaderboardPrizes.h"

#include <array>

namespace {

using K = ItemKind;

// The second place's bundle holds more cowries than the first's; that is how the prizes were set.
constexpr PrizeGrant MEGA[] = {{K::SuperSandals, 4}, {K::GroundnutPeel, 4}, {K::Cowrie, 4},
                               {K::Feather, 4},      {K::Calabash, 4},      {K::Asa, 20000}};
constexpr PrizeGrant PRO_MAX[] = {
    {K::SuperSandals, 4}, {K::GroundnutPeel, 4}, {K::Cowrie, 7}, {K::Asa, 10000}};
constexpr PrizeGrant PRO[] = {
    {K::SuperSandals, 2}, {K::GroundnutPeel, 2}, {K::Cowrie, 2}, {K::Asa, 5000}};
constexpr PrizeGrant ASA_35000[] = {{K::Asa, 35000}};
constexpr PrizeGrant ASA_20000[] = {{K::Asa, 20000}};
constexpr PrizeGrant ASA_7500[] = {{K::Asa, 7500}};

// Entry i must hold rank i + 1: the lookup goes by position and does not read the `rank` field.
constexpr std::array<LeaderboardPrize, 6> PRIZES{{
    {1, "OSUSU MEGA", PrizePicture::OsusuGold, MEGA},
    {2, "OSUSU PRO MAX", PrizePicture::OsusuSilver, PRO_MAX},
    {3, "OSUSU PRO", PrizePicture::OsusuBronze, PRO},
    {4, "35000 ASA", PrizePicture::AsaTrees, ASA_35000},
    {5, "20000 ASA", PrizePicture::AsaTrees, ASA_20000},
    {6, "7500 ASA", PrizePicture::AsaTrees, ASA_7500},
}};

}  // namespace

const LeaderboardPrize* LastWeekPrize(int rank) {
    // Checked before the rank becomes an index: 6 reads entry 5, while 0 and 7 give null.
    if (rank < 1 || rank > static_cast<int>(PRIZES.size())) return nullptr;
    return &PRIZES[rank - 1];
}

void GrantPrize(PlayerData& player, const LeaderboardPrize& prize) {
    for (const PrizeGrant& grant : prize.grants) AddToCountOf(player, grant.kind, grant.amount);
}
