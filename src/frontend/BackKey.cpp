/*
 * Polls Escape each frame and calls `onBack`, when set, per press.
 */
#include "frontend/BackKey.h"

#include "engine/Engine.h"

void BackKey::Update() {
    if (onBack && engine().input().GetKeyDown(engine::Key::Escape)) onBack();
}
