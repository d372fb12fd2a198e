#include "game/level/effects.h"

#include "platform/engine/engine.h"

namespace zh::game {

namespace {
// A burst of pieces that fall, with a white flash behind: the character breaks apart.
constexpr BurstStyle death{.count = 16, .speed = 6, .lifetime = 0.6f, .size = 0.22f, .endSize = 0.06f,
                           .gravity = 14, .color = {1, 0.35f, 0.2f, 1}, .endColor = {0.5f, 0.1f, 0.1f, 0},
                           .flash = 1.2f};
// A soft ring where the character appears again.
constexpr BurstStyle respawn{.count = 10, .speed = 2.5f, .lifetime = 0.35f, .size = 0.12f, .endSize = 0.02f,
                             .gravity = 0, .color = {1, 1, 1, 0.9f}, .endColor = {0.7f, 0.9f, 1, 0}};
// A small golden twinkle that rises a little.
constexpr BurstStyle coin{.count = 8, .speed = 2.2f, .lifetime = 0.4f, .size = 0.14f, .endSize = 0.03f,
                          .gravity = -2, .color = {1, 0.92f, 0.35f, 1}, .endColor = {1, 1, 0.85f, 0},
                          .flash = 0.5f};
// Green and white pieces that shoot up from the flag and drift down.
constexpr BurstStyle checkpointGreen{.count = 14, .speed = 5, .lifetime = 0.8f, .size = 0.16f, .endSize = 0.05f,
                                     .gravity = 8, .color = {0.3f, 0.95f, 0.4f, 1}, .endColor = {0.9f, 1, 0.6f, 0},
                                     .flash = 0.9f};
constexpr BurstStyle checkpointWhite{.count = 10, .speed = 3.5f, .lifetime = 0.7f, .size = 0.12f, .endSize = 0.03f,
                                     .gravity = 6, .color = {1, 1, 1, 1}, .endColor = {1, 1, 0.7f, 0}};
}  // namespace

void showDeath(Engine& engine, Vec3 where) { engine.effects().burst(where.xy(), death); }

void showRespawn(Engine& engine, Vec3 where) { engine.effects().burst(where.xy(), respawn); }

void showCoinTaken(Engine& engine, Vec3 where) { engine.effects().burst(where.xy(), coin); }

void showCheckpointReached(Engine& engine, Vec3 where) {
    Vec2 top = where.xy() + Vec2{0, 0.8f};  // about the flag's cloth
    engine.effects().burst(top, checkpointGreen);
    engine.effects().burst(top, checkpointWhite);
}

}  // namespace zh::game
