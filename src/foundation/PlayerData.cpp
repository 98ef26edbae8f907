/*
 * Passes the waking component to `ClaimSingleton`, so a later copy never replaces a live profile.
 */
#include "foundation/PlayerData.h"

#include "engine/Engine.h"
#include "foundation/Singleton.h"

engine::Ref<PlayerData> PlayerData::instance;

void PlayerData::Awake() {
    MakeSingleton();
}

void PlayerData::MakeSingleton() {
    ClaimSingleton(instance, *this);
}
