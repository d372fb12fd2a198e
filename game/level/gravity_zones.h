#pragma once
// Gravity zones: one behaviour per level sets the global gravity from where the character stands.
// The zones are position thresholds, not trigger areas; each level class is a row of rules.
#include <array>
#include <cstddef>
#include <optional>

#include "game/level/axis.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

// One strict comparison of a position coordinate with a threshold; `none` always holds.
struct GravityTest {
    enum Op { none, below, above } op = none;
    Axis axis = Axis::x;
    double threshold = 0;  // world units; compared with the coordinate widened to double
};

// A rule sets gravity (0, gravityY) when both of its tests hold.
struct GravityRule {
    float gravityY = -10;  // world units per second squared
    GravityTest first;
    GravityTest second;
};

// The rules of one level class, in order: when several hold, the last one wins.
struct GravityZones {
    const char* className;          // registered type name, "Level7Gravity"
    std::size_t ruleCount;          // rules in use
    std::array<GravityRule, 6> rules;
};

extern const std::array<GravityZones, 10> gravityZoneTable;  // Level1Gravity .. Level10Gravity

// The gravity y the class's gravity rules set at a position; nullopt when none holds (gravity then stays).
std::optional<float> gravityAt(const GravityZones& zones, Vec2 position);

class LevelGravity : public Behaviour {
public:
    explicit LevelGravity(const GravityZones* zones) : zones_(zones) {}
    void describe(Fields& f) override;
    void update() override;

    Ref<GameObject> Player;  // the character whose world position picks the zone

private:
    const GravityZones* zones_;
};

}  // namespace zh::game
