/*
 * Passes each static raiser on to its matching class-wide event, so raising needs no hub object;
 * only Start deals with `Instance`, settling which hub component stays.
 */
#include "foundation/DelegateHandler.h"

#include "engine/Engine.h"
#include "foundation/Singleton.h"

engine::Ref<DelegateHandler> DelegateHandler::Instance;

void DelegateHandler::OnAdWatched() {
    Restore.Raise();
}
void DelegateHandler::OnStartLoading() {
    Loading.Raise();
}
void DelegateHandler::OnUpdateUI() {
    UpdateAllUI.Raise();
}
void DelegateHandler::OnUpdatePlayerData() {
    UpdatePlayerData.Raise();
}
void DelegateHandler::OnShopLoading() {
    ShopLoading.Raise();
}
void DelegateHandler::OnAdLoading() {
    AdLoading.Raise();
}

void DelegateHandler::Start() {
    ClaimSingleton(Instance, *this);
}
