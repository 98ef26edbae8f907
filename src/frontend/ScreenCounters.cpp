/*
 * Pushes the current profile into the counters after the frame's updates; without a profile the
 * widgets keep what they show.
 */
#include "frontend/ScreenCounters.h"

#include "foundation/PlayerData.h"

void ScreenCounters::LateUpdate() {
    if (const PlayerData* player = PlayerData::instance.get()) counters.Show(*player);
}

void AddScreenCounters(engine::Engine& engine, const CounterWidgets& counters) {
    engine.CreateObject("ScreenCounters").AddComponent<ScreenCounters>().counters = counters;
}
