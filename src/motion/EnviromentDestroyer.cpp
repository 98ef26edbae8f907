/*
 * Clears away whatever enters its trigger; the tag check runs first so that "Chaser" objects
 * survive.
 */
#include "motion/EnviromentDestroyer.h"

#include "engine/Collider.h"
#include "engine/Engine.h"

void EnviromentDestroyer::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Chaser")) return;
    engine().Destroy(other.gameObject());
}
