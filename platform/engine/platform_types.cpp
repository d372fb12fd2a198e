/*
 * Fills one registry by calling the physics, UI, audio and render registration functions in turn;
 * they are declared here by hand, so a signature that differs fails at link time.
 */
#include "platform/engine/platform_types.h"

namespace zh {

void registerPhysicsTypes(Registry& registry);  // platform/physics/register_types.cpp
void registerUiTypes(Registry& registry);       // platform/ui/register_types.cpp
void registerAudioTypes(Registry& registry);    // platform/audio/register_types.cpp
void registerRenderTypes(Registry& registry);   // platform/render/register_types.cpp

void registerPlatformTypes(Registry& registry) {
    registerPhysicsTypes(registry);
    registerUiTypes(registry);
    registerAudioTypes(registry);
    registerRenderTypes(registry);
}

}  // namespace zh
