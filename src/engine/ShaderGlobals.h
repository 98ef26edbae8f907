#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Shader parameters shared by every material, set by name ("_Curvature", "_Distance").
class ShaderGlobals {
  public:
    /// Sets a float parameter.
    void SetGlobalFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    /// A float parameter, or 0 when never set.
    float GetGlobalFloat(std::string_view name) const;
    /// Sets a vector parameter.
    void SetGlobalVector(std::string_view name, glm::vec4 value) {
        vectors[std::string(name)] = value;
    }
    /// A vector parameter, or zero when never set.
    glm::vec4 GetGlobalVector(std::string_view name) const;

  private:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec4, std::less<>> vectors;
};

}  // namespace engine
