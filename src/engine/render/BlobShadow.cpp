/*
 * Lists the shadow for drawing while it is attached and works out its fading with height.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/render/RenderRegistry.h"

namespace engine {

float BlobShadow::Strength(float height) const {
    // Avoids a division by zero; such a shadow does not fade.
    if (fadeHeight <= 0.0f) return 1.0f;
    // With the default fields, a height of 2 gives 1 - 2/8 = 0.75.
    return std::clamp(1.0f - (height - groundHeight) / fadeHeight, 0.0f, 1.0f);
}

void BlobShadow::Attached() {
    RenderRegistry::Add(*this);
}
void BlobShadow::Detached() {
    RenderRegistry::Remove(*this);
}

}  // namespace engine
