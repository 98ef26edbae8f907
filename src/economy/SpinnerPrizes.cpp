/*
 * Maps a wheel's segment name to the items it grants through one constant table. The lookup hands
 * out an entry, and both the picture choice and the granting work from that entry's kinds. The
 * table and its item arrays last for the whole program, so the spans and pointers given out stay
 * valid.
 */
#include "economy/SpinnerPrizes.h"

#include <array>

namespace {

using K = ItemKind;

constexpr K FEATHER[] = {K::Feather};
constexpr K SUPER_SANDALS[] = {K::SuperSandals};
constexpr K FURA[] = {K::Fura};
constexpr K COCONUT[] = {K::Coconut};
// One of every power-up a run can use, and a coconut; no currency, no start-of-run item.
constexpr K JACKPOT[] = {K::Feather,    K::SuperSandals, K::Fura,         K::Coconut,
                         K::Broomstick, K::Calabash,     K::GroundnutPeel};
constexpr K BROOMSTICK[] = {K::Broomstick};
constexpr K CALABASH[] = {K::Calabash};
constexpr K GROUNDNUT_PEEL[] = {K::GroundnutPeel};

constexpr std::array<SpinnerPrize, 8> PRIZES{{
    {"Feather", FEATHER},
    {"SuperSandals", SUPER_SANDALS},
    {"Fura", FURA},
    {"Coconut", COCONUT},
    {"Jackpot", JACKPOT},
    {"Broomstick", BROOMSTICK},
    {"Calabash", CALABASH},
    {"GroundnutPeel", GROUNDNUT_PEEL},
}};

}  // namespace

std::span<const SpinnerPrize> SpinnerPrizes() {
    return PRIZES;
}

const SpinnerPrize* SpinnerPrizeFor(std::string_view segmentName) {
    for (const auto& prize : PRIZES) {
        if (prize.segmentName == segmentName) return &prize;
    }
    return nullptr;
}

std::string_view SpinnerPrizePicture(const SpinnerPrize& prize) {
    // `kinds` must not be empty, since front() on an empty span is undefined; every table entry
    // holds at least one. Jackpot's seven kinds give "rank", Feather's single kind gives that
    // item's own picture.
    return prize.kinds.size() > 1 ? "rank" : Item(prize.kinds.front()).picture;
}

bool GrantSpinnerPrize(PlayerData& player, std::string_view segmentName) {
    const SpinnerPrize* prize = SpinnerPrizeFor(segmentName);
    if (!prize) return false;
    for (ItemKind kind : prize->kinds) AddToCountOf(player, kind, 1);
    return true;
}
