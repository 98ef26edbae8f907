/*
 * Shows the shared coming-soon page under the parent, titled "SPECIAL PACKS".
 */
#include "content/MenuPages.h"
#include "content/ui/ComingSoon.h"

engine::GameObject& BuildSpecialPacksOverlay(engine::Engine&, engine::GameObject& parent, const CounterWidgets&) {
    return uikit::ComingSoonPage(parent, "SpecialPacksOverlay", "SPECIAL PACKS");
}
