#pragma once

#include <string>
#include <string_view>

#include "content/ui/UiKit.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ShopMenuController;

/// The pieces the shop page and the special packs overlay are made of.
namespace shopui {

/// A purchase card: the button (the whole card) and its price text.
struct CardParts {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> price;
};

/// Cell (`column`, `row`) of a grid of `columns` × `rows` filling the parent, with a margin.
uikit::Place Cell(int column, int row, int columns, int rows);
/// A card showing `picture`, `title` and `price` beside the picture of its currency
/// (`currencyPicture`, none when empty).
CardParts Card(engine::GameObject& parent, const std::string& name, const uikit::Place& place,
               std::string_view picture, const std::string& title, const std::string& price,
               std::string_view currencyPicture);
/// The four OSUSU bundle cards in a 2 × 2 grid filling `parent`, wired to `shop`'s bundle buttons.
void BundleCards(engine::GameObject& parent, ShopMenuController& shop);
/// The shop's message panel (with its OK button) and loading panel over `parent`.
void MessageAndLoadingPanels(engine::GameObject& parent, ShopMenuController& shop);

}  // namespace shopui
