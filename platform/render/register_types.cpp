#include "platform/content/registry.h"
#include "platform/render/render.h"

namespace zh {

// The render components that scene files may name.
void registerRenderTypes(Registry& registry) {
    registry.add<Camera>(Camera::componentTypeName);
    registry.add<SpriteRenderer>(SpriteRenderer::componentTypeName);
    registry.add<Animator>(Animator::componentTypeName);
    registry.add<Backdrop>(Backdrop::componentTypeName);
}

}  // namespace zh
