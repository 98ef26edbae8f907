#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// The registry of scene builders by name and the pending scene load.
class SceneManager {
  public:
    using Builder = std::function<void(Engine&)>;

    /// Registers the builder of the scene `name` (a second name may share a builder).
    void Register(std::string name, Builder builder);
    /// Every registered scene name, in name order.
    std::vector<std::string> Names() const;
    /// True when a scene of that name exists.
    bool Has(std::string_view name) const;
    /// Asks for `name` to replace the current scene at the end of the frame; an unknown name is
    /// logged and ignored.
    void LoadScene(std::string_view name);
    /// The name under which the current scene was loaded (empty before the first load).
    const std::string& activeSceneName() const { return active; }
    /// The load asked for this frame, if any.
    const std::optional<std::string>& pendingLoad() const { return pending; }

  private:
    friend class Engine;
    const Builder* Find(std::string_view name) const;

    Engine* engine = nullptr;
    std::map<std::string, Builder, std::less<>> builders;
    std::optional<std::string> pending;
    std::string active;
};

}  // namespace engine
