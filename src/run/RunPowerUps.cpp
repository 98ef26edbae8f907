/*
 * Ties each power-up kind to the GameManager members that serve it, in one table fixed at compile
 * time. The list, the lookup by kind and the flag reset all read that table, so a changed row
 * reaches all three at once.
 */
#include "run/RunPowerUps.h"

#include <algorithm>
#include <array>

#include "run/GameManager.h"

namespace {

using G = GameManager;

// The stated size must match the rows: a ninth row would not compile, while a missing one would
// leave a zeroed entry whose null flag pointer the reset would write through.
constexpr std::array<RunPowerUp, 8> POWER_UPS{{
    {ItemKind::SuperSandals, &G::kittoActive, &G::DoKittoPickup, &G::kittoCount,
     &G::kittoTextGameplay, &G::superSandalsButton},
    {ItemKind::Calabash, &G::calabashActive, &G::DoCalabashPickup, &G::calabashCount,
     &G::calabashText, &G::calabashButton},
    {ItemKind::Feather, &G::featherActive, &G::DoFeatherPickup, &G::featherCount,
     &G::featherTextGameplay, &G::featherButton},
    {ItemKind::Fura, &G::furaActive, &G::DoFuraPickup, &G::furaCount, &G::furaTextGameplay,
     &G::furaButton},
    {ItemKind::GroundnutPeel, &G::groundnutPeelActive, &G::DoGroundnutPeelPickup,
     &G::groundnutPeelCount, &G::groundnutPeelTextGameplay, &G::gnutPeelButton},
    {ItemKind::Broomstick, &G::broomstickActive, &G::ActivateBroomstick, &G::broomStickCount,
     &G::broomstickTextGameplay, &G::broomstickButton},
    {ItemKind::DivineBroomstick, &G::divineBroomstickActive, &G::ActivateDivineBroomstick,
     &G::divineBroomstickCount, &G::divineBroomstickText, nullptr},
    {ItemKind::PhoenixFeather, &G::phoenixFeatherActive, &G::ActivatePhoenixFeather,
     &G::phoenixFeatherCount, &G::phoenixFeatherText, nullptr},
}};

}  // namespace

std::span<const RunPowerUp> RunPowerUps() {
    return POWER_UPS;
}

const RunPowerUp* RunPowerUpOf(ItemKind kind) {
    auto found = std::find_if(POWER_UPS.begin(), POWER_UPS.end(),
                              [kind](const RunPowerUp& p) { return p.kind == kind; });
    // The result points into the static table, so it stays valid for the whole run and is not the
    // caller's to free.
    return found == POWER_UPS.end() ? nullptr : &*found;
}

void SwitchPowerUpFlagsOff() {
    for (const RunPowerUp& powerUp : POWER_UPS) *powerUp.active = false;
}
