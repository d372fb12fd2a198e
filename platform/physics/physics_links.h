#pragma once
// What a component remembers of its part of the Box2D world. The Box2D types stay opaque here, so
// that the game's headers never see Box2D.
#include "platform/core/math.h"

class b2Body;
class b2Fixture;

namespace zh {

// A body and where the world last left it, so that moves made by code (movers, teleports,
// parenting) can be told apart from the world's own.
struct BodyLink {
    b2Body* body = nullptr;
    Vec2 writtenPosition;       // transform world position after the last sync, world units
    float writtenRotation = 0;  // transform world rotation after the last sync, degrees
    Vec2 bodyPosition;          // body position at that moment, world units
    float bodyAngle = 0;        // body angle at that moment, radians
};

// A collider's shape as placed on its body: rebuilt only when one of these values changes, so a
// character that flips by scale x -1 keeps its fixture.
struct FixtureShape {
    enum class Kind { none, box, circle };
    Kind kind = Kind::none;
    Vec2 centre;           // in the body's frame, world units
    float angle = 0;       // relative to the body, radians
    Vec2 halfSize;         // box half extents, world units
    float radius = 0;      // circle radius, world units
    bool sensor = false;   // a trigger
    float friction = 0;    // Coulomb coefficient
    friend bool operator==(const FixtureShape&, const FixtureShape&) = default;
};

}  // namespace zh
