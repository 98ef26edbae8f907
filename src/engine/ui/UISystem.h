#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UIPlacement.h"

namespace engine {

class Button;
class Canvas;
class GameObject;

/// The UI model of the engine: every canvas, the touches on their buttons, and the list the
/// renderer draws. A touch goes to the topmost raycast target under it (higher sorting order
/// first, then later in the hierarchy); a finger that goes down and comes up on the same
/// interactable button clicks it. Inactive objects and disabled components neither draw nor take
/// touches. The touches also stay in the input model for the game to read.
class UISystem {
  public:
    /// Called by canvases as they join and leave.
    void Add(Canvas& canvas) { canvases.push_back(&canvas); }
    void Remove(Canvas& canvas);

    /// Follows this frame's touches; clicks are delivered after every touch is read.
    void HandleTouches(const std::vector<Touch>& touches);

    /// The images and texts to draw this frame, back to front.
    std::vector<UIDrawItem> DrawList() const;
    /// The topmost raycast target object under a screen point, or null.
    GameObject* Raycast(glm::vec2 screenPoint) const;
    /// The button a touch at a screen point would press (possibly not interactable), or null.
    Button* ButtonAt(glm::vec2 screenPoint) const;

  private:
    struct Node {
        GameObject* object;
        UIPlacement placement;
        int sortingOrder;
    };
    struct Press {
        int fingerId;
        Ref<Button> button;
        bool over;
    };

    std::vector<Node> VisibleNodes() const;
    static GameObject* TopTargetAt(const std::vector<Node>& nodes, glm::vec2 screenPoint);
    static Button* ButtonAt(const std::vector<Node>& nodes, glm::vec2 screenPoint);
    void CollectChildren(GameObject& parent, const UIPlacement& placement, int sortingOrder,
                         std::vector<Node>& nodes) const;

    std::vector<Canvas*> canvases;
    std::vector<Press> presses;
};

}  // namespace engine
