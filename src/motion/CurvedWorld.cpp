#include "motion/CurvedWorld.h"

#include "engine/Engine.h"

void CurvedWorld::OnEnable() {
    CurvatureID = "_Curvature";
    DistanceID = "_Distance";
}

void CurvedWorld::Update() {
    // With the default fields, 0.5 / 1000 gives a y bend of 0.0005; a zero unit skips the
    // division.
    glm::vec3 bend = CurvatureScaleUnit != 0.0f ? Curvature / CurvatureScaleUnit : Curvature;
    engine().shaderGlobals().SetGlobalVector(CurvatureID, glm::vec4(bend, 0.0f));
    engine().shaderGlobals().SetGlobalFloat(DistanceID, Distance);
}
