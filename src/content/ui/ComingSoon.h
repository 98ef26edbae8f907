#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace uikit {

/// A page that says plainly that `title` is not open yet, filling `parent`; returns its root.
engine::GameObject& ComingSoonPage(engine::GameObject& parent, const std::string& name,
                                   const std::string& title);

}  // namespace uikit
