#include "content/MenuPages.h"
#include "content/ui/ComingSoon.h"

engine::GameObject& BuildLeaderboardPage(engine::Engine&, engine::GameObject& parent, const CounterWidgets&) {
    return uikit::ComingSoonPage(parent, "LeaderboardPage", "TOP RUNNERS");
}
