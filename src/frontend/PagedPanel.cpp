/*
 * Both buttons and the enable hook go through `ShowPage`, which activates one page and derives the
 * mark and the buttons' state from `current`.
 */
#include "frontend/PagedPanel.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"

void PagedPanel::Awake() {
    if (nextButton) nextButton->AddListener([this] { ShowPage(current + 1); });
    if (previousButton) previousButton->AddListener([this] { ShowPage(current - 1); });
}

void PagedPanel::OnEnable() {
    ShowPage(0);
}

void PagedPanel::ShowPage(int index) {
    if (pages.empty()) return;
    const int last = static_cast<int>(pages.size()) - 1;
    // A step past either end stays on the end page: of 5 pages, index 5 becomes 4 and the mark
    // reads "5 / 5".
    current = std::clamp(index, 0, last);
    for (int i = 0; i <= last; ++i) {
        if (pages[static_cast<std::size_t>(i)])
            pages[static_cast<std::size_t>(i)]->SetActive(i == current);
    }
    if (pageMark) pageMark->text = std::to_string(current + 1) + " / " + std::to_string(last + 1);
    if (previousButton) previousButton->setInteractable(current > 0);
    if (nextButton) nextButton->setInteractable(current < last);
}
