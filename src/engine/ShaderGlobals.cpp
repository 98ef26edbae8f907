/*
 * Looks shader parameters up without inserting, so reading an unset name gives zero and leaves the
 * maps unchanged.
 */
#include "engine/ShaderGlobals.h"

namespace engine {

float ShaderGlobals::GetGlobalFloat(std::string_view name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

glm::vec4 ShaderGlobals::GetGlobalVector(std::string_view name) const {
    auto it = vectors.find(name);
    return it == vectors.end() ? glm::vec4(0.0f) : it->second;
}

}  // namespace engine
