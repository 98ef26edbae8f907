/*
 * Puts the renderer in the registry when it is attached and takes it out when detached.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::Attached() {
    RenderRegistry::Add(*this);
}
void MeshRenderer::Detached() {
    RenderRegistry::Remove(*this);
}

}  // namespace engine
