#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"

/// Publishes the bend of the world to every material: the shader globals "_Curvature" (scaled
/// down by the scale unit) and "_Distance", every frame.
class CurvedWorld : public engine::Component {
  public:
    /// The bend before scaling, and where it begins.
    glm::vec3 Curvature{0.0f, 0.5f, 0.0f};
    float Distance = 0.0f;
    /// The bend is divided by this (left unscaled when 0).
    float CurvatureScaleUnit = 1000.0f;

    /// Looks up the two shader parameters.
    void OnEnable() override;
    /// Publishes them.
    void Update() override;

  private:
    // The engine knows shader parameters by name, so their identifiers are the names.
    std::string CurvatureID;
    std::string DistanceID;
};
