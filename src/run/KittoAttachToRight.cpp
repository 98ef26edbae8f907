/*
 * Reparents its object to rightFoot on Awake; an unset foot changes nothing.
 */
#include "run/KittoAttachToRight.h"

#include "engine/Engine.h"

void KittoAttachToRight::Awake() {
    if (engine::GameObject* foot = rightFoot.get()) transform().SetParent(&foot->transform(), true);
}
