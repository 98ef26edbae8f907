/*
 * Looks up scene builders by name and records which scene is wanted next. LoadScene builds nothing
 * itself, so the calling code carries on in the current scene.
 */
#include "engine/SceneManager.h"

#include <fmt/format.h>

#include "engine/Engine.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    builders.insert_or_assign(std::move(name), std::move(builder));
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : builders) names.push_back(entry.first);
    return names;
}

bool SceneManager::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

// Map entries don't move, so the pointer stays valid when other names are registered later.
const SceneManager::Builder* SceneManager::Find(std::string_view name) const {
    auto it = builders.find(name);
    return it == builders.end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        engine->log().Write(
            fmt::format("Scene '{}' couldn't be loaded: no scene of that name", name));
        return;
    }
    // A later request replaces an earlier one still pending, while an unknown name leaves the
    // earlier one standing.
    pending = std::string(name);
}

}  // namespace engine
