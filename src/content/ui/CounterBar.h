#pragma once

#include "content/ui/UiKit.h"
#include "frontend/CounterWidgets.h"

namespace engine {
class GameObject;
}

namespace uikit {

/// The counter bar of a menu screen: ASA, cowries and coconuts as chips with their pictures,
/// side by side in `place` (about 1040×110 units reads well); returns the screen's counter set
/// with those three filled in.
CounterWidgets BuildCounterBar(engine::GameObject& parent, const Place& place);

/// The eight item counts (the kinds the bar leaves out) as a grid of chips, four across, in
/// `place`; adds their texts to `counters`.
void BuildItemCounters(engine::GameObject& parent, const Place& place, CounterWidgets& counters);

}  // namespace uikit
