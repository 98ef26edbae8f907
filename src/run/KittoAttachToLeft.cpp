/*
 * Reparents its object to leftFoot on Awake; an unset foot changes nothing.
 */
#include "run/KittoAttachToLeft.h"

#include "engine/Engine.h"

void KittoAttachToLeft::Awake() {
    if (engine::GameObject* foot = leftFoot.get()) transform().SetParent(&foot->transform(), true);
}
