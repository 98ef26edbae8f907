#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

void Canvas::Attached() {
    engine().ui().Add(*this);
}

void Canvas::Detached() {
    engine().ui().Remove(*this);
}

glm::vec2 Canvas::screenSize() const {
    const Application& app = engine().application();
    // A minimised window reports no size; a pixel keeps the scale finite.
    return {std::max(1, app.screenWidth()), std::max(1, app.screenHeight())};
}

float Canvas::scaleFactor() const {
    glm::vec2 screen = screenSize();
    glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
    // Blending in log space gives the geometric mean of the two ratios at 0.5.
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / reference.x, screen.y / reference.y);
    float byWidth = std::log2(screen.x / reference.x);
    float byHeight = std::log2(screen.y / reference.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

UIPlacement Canvas::placement() const {
    return UIPlacement::CanvasRoot(size(), scaleFactor());
}

}  // namespace engine
