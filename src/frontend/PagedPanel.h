#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// A panel of pages shown one at a time, with buttons to the next and the previous page and a
/// "2 / 5" mark; it opens on its first page each time it is shown.
class PagedPanel : public engine::Component {
  public:
    /// Scene data: the pages in order, the two buttons and the mark.
    std::vector<engine::Ref<engine::GameObject>> pages;
    engine::Ref<engine::Button> nextButton, previousButton;
    engine::Ref<engine::Text> pageMark;

    /// Binds the buttons.
    void Awake() override;
    /// Back to the first page whenever the panel is shown again.
    void OnEnable() override;
    /// Shows page `index` (clamped to the pages there are).
    void ShowPage(int index);
    /// The page showing.
    int page() const { return current; }

  private:
    int current = 0;
};
