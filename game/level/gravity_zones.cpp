/*
 * Turns a position into a gravity value by trying a class's rules in order and keeping the last
 * that holds. Small constexpr helpers build the table, so a row reads as a list of conditions.
 * LevelGravity::update() passes its row and the player's position to gravityAt() each frame and
 * hands a found value to the physics world. Because later rules override earlier ones, reordering
 * a row changes its zones.
 */
#include "game/level/gravity_zones.h"

#include <initializer_list>

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"

namespace zh::game {

namespace {
constexpr GravityTest xBelow(double t) { return {GravityTest::below, Axis::x, t}; }
constexpr GravityTest xAbove(double t) { return {GravityTest::above, Axis::x, t}; }
constexpr GravityTest yBelow(double t) { return {GravityTest::below, Axis::y, t}; }
constexpr GravityTest yAbove(double t) { return {GravityTest::above, Axis::y, t}; }

constexpr GravityRule rule(float gravityY, GravityTest first = {}, GravityTest second = {}) {
    return {gravityY, first, second};
}

// The size test keeps the copy inside the fixed array: a rule beyond the sixth would be left out,
// not written past the end.
constexpr GravityZones zones(const char* className, std::initializer_list<GravityRule> rules) {
    GravityZones z{className, 0, {}};
    for (const GravityRule& r : rules)
        if (z.ruleCount < z.rules.size()) z.rules[z.ruleCount++] = r;
    return z;
}

constexpr float normal = -10, light = -4, heavy = -40;

// A default test falls through to the final return, so a rule given one condition depends on that
// one alone, and a rule given none holds everywhere.
bool holds(const GravityTest& test, Vec2 p) {
    double v = test.axis == Axis::x ? p.x : p.y;
    switch (test.op) {
    case GravityTest::below: return v < test.threshold;
    case GravityTest::above: return v > test.threshold;
    case GravityTest::none: break;
    }
    return true;
}
}  // namespace

// Zones overlap on purpose of the last-wins order. In Level7Gravity at y = 25 the light rule above
// 4.918 and the heavy rule above 23.322 both hold, giving -40; at y = 31 the last light rule holds
// too, giving -4.
const std::array<GravityZones, 10> gravityZoneTable{
    zones("Level1Gravity", {rule(heavy, xAbove(6.189)), rule(normal, xBelow(6.189)), rule(light, xAbove(25.135))}),
    zones("Level2Gravity", {rule(light, xAbove(13.728)), rule(normal, xBelow(13.728)), rule(heavy, xAbove(68.95))}),
    zones("Level3Gravity", {rule(normal, xAbove(9.35)), rule(heavy, xBelow(9.35)), rule(light, xAbove(28.43))}),
    // An if with an otherwise branch: the unconditional first rule is the otherwise, so gravity is
    // set in every frame, also on the thresholds.
    zones("Level4Gravity", {rule(normal), rule(light, xAbove(-2.267), yAbove(20.119))}),
    zones("Level5Gravity", {rule(normal, xBelow(-11.78)), rule(heavy, xAbove(-11.78), yBelow(12.78)),
                            rule(light, xAbove(-19.58731), yAbove(12.78)),
                            rule(normal, xBelow(-19.58731), yAbove(11.875))}),
    zones("Level6Gravity", {rule(heavy, xAbove(30)), rule(normal, xBelow(30)), rule(light, xAbove(98.428))}),
    zones("Level7Gravity", {rule(light, yAbove(4.918)), rule(normal, yBelow(4.918)), rule(heavy, yAbove(23.322)),
                            rule(light, yAbove(30.224))}),
    zones("Level8Gravity",
          {rule(light, xBelow(44.90047)), rule(normal, xAbove(44.90047)), rule(heavy, xAbove(78.732))}),
    zones("Level9Gravity", {rule(normal, xBelow(29.56)), rule(heavy, xAbove(29.56), xBelow(62.5092)),
                            rule(light, xAbove(62.5092)), rule(normal, xBelow(47.384), yAbove(24.12))}),
    zones("Level10Gravity", {rule(light, xBelow(0.87)), rule(normal, xAbove(0.87)), rule(light, xAbove(54.246)),
                             rule(heavy, xBelow(60.25), yAbove(42.45)), rule(normal, xBelow(47.78), yAbove(42.45)),
                             rule(light, xBelow(21.25), yAbove(42.45))}),
};

// Level6Gravity at exactly x = 30 meets neither the heavy nor the normal rule, so the result is
// empty there.
std::optional<float> gravityAt(const GravityZones& zones, Vec2 position) {
    std::optional<float> gravity;
    for (std::size_t i = 0; i < zones.ruleCount && i < zones.rules.size(); ++i) {
        const GravityRule& rule = zones.rules[i];
        if (holds(rule.first, position) && holds(rule.second, position)) gravity = rule.gravityY;
    }
    return gravity;
}

void LevelGravity::describe(Fields& f) { f.field("Player", Player); }

void LevelGravity::update() {
    GameObject* player = Player.get();
    if (!player) return;
    if (auto g = gravityAt(*zones_, player->transform().position().xy())) engine().physics().setGravity({0, *g});
}

}  // namespace zh::game
