#pragma once
// What a behaviour includes to use physics: rigid bodies, colliders and the world's gravity and
// overlap queries (engine().physics()).
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
