/*
 * Lays out a paged help panel from a fixed table of texts and pictures. Pages() holds the words,
 * BuildPage turns one entry into a group of widgets on the dialog's card, and BuildHowToPlay
 * builds a group for each entry and hands them, in table order, to a PagedPanel on that card
 * together with the arrows and the page mark. The caller gets back the object to show or hide and
 * the close button.
 */
#include "content/menu/HowToPlay.h"

#include <string>
#include <vector>

#include "content/art/AppPictures.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "frontend/PagedPanel.h"

using art::AppPictures;
using uikit::Place;
namespace colors = uikit::colors;

namespace {

// One line of a page: a picture (or none) and what it tells.
struct Line {
    // Null for a line of text alone, which then starts further left; otherwise one of the
    // AppPictures names.
    const char* picture;
    const char* text;
};

// Both structs keep bare pointers, so the texts must outlive the table; string literals do.
struct Page {
    const char* title;
    std::vector<Line> lines;
};

// The table is made on the first call and kept for the rest of the run, so the reference stays
// valid. The order of the entries is the order in which the pager receives the pages. The arrows
// are written as UTF-8 bytes.
const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"RUN!",
         {{nullptr, "Swipe left or right (or press \xE2\x86\x90 \xE2\x86\x92) to change lanes."},
          {nullptr,
           "Swipe up (or \xE2\x86\x91) to jump, swipe down (or \xE2\x86\x93) to roll under."},
          {AppPictures::COCONUT, "Double tap to throw a coconut at the monkey."},
          {nullptr, "Escape or the pause button pauses the run."}}},
        {"DANGERS",
         {{nullptr, "Hitting an obstacle slows you down and the Zuruzare attacks."},
          {nullptr, "Two hits within six seconds and he catches you."},
          {nullptr, "The evil pot and the witch end the run at a touch."},
          {nullptr, "The witch shoots arrows and calls lightning: change lanes!"},
          {AppPictures::LIFE, "Caught? Revive for one cowrie or by watching an advert."}}},
        {"PICKUPS",
         {{AppPictures::ASA, "ASA: collect it on the track and spend it in the shop."},
          {AppPictures::COCONUT, "Coconuts: pick them up to throw at the monkey."},
          {AppPictures::COWRIE, "Cowries: the precious shells that revive you and buy packs."},
          {AppPictures::RANK, "Your score is the distance run: beat the week's best runners."}}},
        {"POWER-UPS",
         {{AppPictures::CALABASH, "Calabash: every ASA you collect counts double."},
          {AppPictures::FEATHER, "Feather: a magnet that pulls the ASA to you."},
          {AppPictures::FURA, "Fura: an energy boost that carries you ahead."},
          {AppPictures::GROUNDNUT_PEEL, "Groundnut peel: ride it like a skateboard."},
          {AppPictures::KITTO, "Kitto super sandals: jump far higher."},
          {AppPictures::BROOMSTICK, "Broomstick: fly over the track for a while."}}},
        {"START STRONG",
         {{AppPictures::PHOENIX_FEATHER, "Phoenix feather: starts your run with a flight."},
          {AppPictures::DIVINE_BROOMSTICK, "Divine broomstick: a long flight from the start."},
          {nullptr, "Upgrades in the shop make every power-up last longer."},
          {nullptr, "Buy items in the shop, then use them from the run's ITEMS button."}}},
    };
    return pages;
}

// Rows sit at fixed heights and do not measure their text: line n, counted from zero, starts at
// 240 + 150 * n. The six lines of POWER-UPS therefore end at 1140, and a longer page would run
// down towards the buttons at the foot of the card.
engine::GameObject& BuildPage(engine::GameObject& card, const Page& page, int index) {
    engine::GameObject& root =
        uikit::Group(card, "HowToPlayPage" + std::to_string(index + 1), Place::Inset(30));
    uikit::Label(root, "PageTitle", page.title, Place::FromTop(120, {880, 90}), 60, colors::Ink)
        .bold = true;
    float y = 240.0f;
    for (const Line& line : page.lines) {
        engine::GameObject& row = uikit::Group(root, "Line", Place::FromTop(y, {880, 150}));
        const float textLeft = line.picture ? 150.0f : 30.0f;
        if (line.picture)
            uikit::Icon(row, "Picture", line.picture, Place::LeftMiddle({10, 0}, {120, 120}));
        // The width shrinks by as much as the text is moved right, so the right edge stays at 860
        // in either case: 150 + 710 beside a picture, 30 + 830 without one.
        uikit::Label(row, "Text", line.text,
                     Place::LeftMiddle({textLeft, 0}, {860 - textLeft, 150}), 40, colors::Ink,
                     engine::Text::Alignment::MiddleLeft);
        y += 150.0f;
    }
    return root;
}

}  // namespace

HowToPlayPanel BuildHowToPlay(engine::GameObject& layer) {
    engine::GameObject* veil = nullptr;
    engine::GameObject& card =
        uikit::Dialog(layer, "HowToPlayPanel", "HOW TO PLAY", {960, 1500}, &veil);
    auto& pager = card.AddComponent<PagedPanel>();
    const auto& pages = Pages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        pager.pages.push_back(&BuildPage(card, pages[i], static_cast<int>(i)));
    engine::Button& previous = uikit::Button(card, "PreviousPageButton", "<",
                                             Place{{0, 0}, {0, 0}, {0, 0}, {40, 40}, {180, 120}});
    engine::Button& next = uikit::Button(card, "NextPageButton", ">",
                                         Place{{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {180, 120}});
    pager.previousButton = previous;
    pager.nextButton = next;
    // The starting text counts the five entries of Pages(), so it has to change when a page is
    // added or removed.
    pager.pageMark =
        &uikit::Label(card, "PageMark", "1 / 5", Place::FromBottom(60, {200, 80}), 44, colors::Dim);
    HowToPlayPanel panel;
    // The veil that Dialog fills in is handed out, not the card, so hiding the panel takes the
    // veil away too. The close button gets no listener here; that is left to the caller.
    panel.panel = veil;
    panel.closeButton =
        &uikit::Button(card, "DismissHowToPlayButton", "CLOSE", Place::FromBottom(190, {400, 110}));
    return panel;
}
