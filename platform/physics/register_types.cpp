#include "platform/content/registry.h"
#include "platform/physics/physics.h"

namespace zh {

// The physics components that scene files may name.
void registerPhysicsTypes(Registry& registry) {
    registry.add<RigidBody>(RigidBody::componentTypeName);
    registry.add<BoxCollider>(BoxCollider::componentTypeName);
    registry.add<CircleCollider>(CircleCollider::componentTypeName);
}

}  // namespace zh
