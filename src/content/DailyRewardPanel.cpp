#include "content/MenuPages.h"

// The daily reward is not offered yet: its slot stays empty.
void BuildDailyReward(engine::Engine&, engine::GameObject&, engine::GameObject&, const CounterWidgets&) {}
