#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

/// An object recipe: created under its name followed by "(Clone)", then `build` adds its
/// components and children. Scenes keep templates as shared, immutable data.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
};

/// A template as scene data refers to it; null when a scene leaves the slot empty.
using TemplateRef = std::shared_ptr<const Template>;

}  // namespace engine
