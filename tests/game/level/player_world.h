/*
 * Builds its level completely in the constructor, so a test can drive the character as soon as the
 * world exists. The order matters: the shared values are cleared, then come the blocks, triggers
 * and joystick, then the player, whose wiring looks several of those objects up by their scene
 * path. Only then do the first frames run, with every reference of the controller set. Tests then
 * move the character with place, step time with frames, and read the result through position and
 * the public pointers.
 */
#pragma once
// A small level built in code around a PlayerController: ground, a deadly block, a fall trigger,
// two checkpoints, the joystick on a canvas and the sound objects. Layers: 6 ground, 7 deadly.
#include <cmath>

#include "game/level/player_controller.h"
#include "game/state/shared_values.h"
#include "level_world.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace zh::game::testing {

constexpr int groundLayer = 6;
constexpr int deadlyLayer = 7;
// The ground block is centred at y = -0.5 and is 1 high, so its top lies at y = 0 and this is also
// the centre's height above the ground.
constexpr float standY = 0.51f;  // the character's centre when it stands on the ground

// Live effect pieces within `radius` world units of `at`.
inline int piecesNear(Engine& engine, Vec2 at, float radius) {
    int n = 0;
    // The comparison is strict: a piece exactly radius away is not counted.
    for (const Effects::Piece& p : engine.effects().pieces())
        if (p.live() && std::hypot(p.position.x - at.x, p.position.y - at.y) < radius) ++n;
    return n;
}

class PlayerWorld : public LevelWorld {
public:
    PlayerWorld() {
        // The shared values are one global that outlives each world, so deaths, coins or times
        // left by an earlier test would otherwise show up here.
        shared = {};
        block("Ground", {0, -0.5f}, {60, 1}, groundLayer);
        // Spans x 11 to 13 and y 0 to 0.5, so it rests on the ground past both checkpoints and
        // well away from the start at x = 0.
        block("Spikes", {12, 0.25f}, {2, 0.5f}, deadlyLayer);
        // 200 wide against the ground's 60, so a character that drops off either end still meets
        // it.
        trigger("Fall", {0, -20}, {200, 2}, "FallDetector");
        trigger("Checkpoint1", {4, 1}, {0.5f, 2}, "Checkpoint");
        trigger("Checkpoint2", {8, 1}, {0.5f, 2}, "Checkpoint");
        buildJoystick();
        buildPlayer();
        frames(3);  // wakes, starts and settles on the ground
    }

    GameObject& block(std::string name, Vec2 at, Vec2 size, int layer) {
        GameObject& o = object(std::move(name), {at.x, at.y, 0});
        o.setLayer(layer);
        o.add<BoxCollider>().setSize(size);
        return o;
    }
    // Triggers are told apart by tag, blocks by layer.
    GameObject& trigger(std::string name, Vec2 at, Vec2 size, std::string tag) {
        GameObject& o = object(std::move(name), {at.x, at.y, 0});
        o.setTag(std::move(tag));
        auto& box = o.add<BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return o;
    }
    SoundSource& sound(GameObject& o, std::string clip) {
        auto& s = o.add<SoundSource>();
        s.setClip(std::move(clip));
        return s;
    }
    // Puts the character at rest at a point (its velocity cleared).
    void place(Vec2 at) {
        player->transform().setPosition({at.x, at.y, 0});
        // Without this a character moved in mid-fall would carry its speed to the new place.
        body->setVelocity({});
    }
    Vec2 position() const { return player->transform().position().xy(); }

    // All of these are null until buildJoystick, buildPlayer and wire fill them during
    // construction; they point at objects of the scene and own nothing.
    GameObject* player = nullptr;
    PlayerController* controller = nullptr;
    RigidBody* body = nullptr;
    Animator* animator = nullptr;
    Joystick* joystick = nullptr;
    SoundSource *walk = nullptr, *jump = nullptr, *die = nullptr, *wind = nullptr, *click = nullptr;

private:
    // Has to run before buildPlayer, because wire dereferences joystick and looks up the canvas
    // and the handle without a null check.
    void buildJoystick() {
        GameObject& canvas = object("Canvas");
        canvas.add<Canvas>();
        GameObject& stick = object("Joystick", {}, &canvas);
        auto& rect = stick.add<RectTransform>();
        // Both anchors share one point, so the stick keeps a fixed offset from that corner of the
        // canvas and does not stretch with it.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {250, 250};
        GameObject& handle = object("Handle", {}, &stick);
        handle.add<RectTransform>();
        joystick = &stick.add<Joystick>();
        joystick->handle = handle.ref();
        joystick->keyboard = false;
    }
    void buildPlayer() {
        player = &object("Player", {0, standY, 0});
        player->setTag("Player");
        // A layer other than 6 and 7 keeps the character's own collider out of the ground and
        // deadly masks set in wire.
        player->setLayer(8);
        player->transform().setLocalScale({PlayerController::facingScale, PlayerController::facingScale, 0});
        body = &player->add<RigidBody>();
        body->setFixedRotation(true);
        player->add<BoxCollider>().setSize({4, 4});
        animator = &player->add<Animator>();
        walk = &sound(*player, "walk");
        controller = &player->add<PlayerController>();
        wire(*controller);
    }
    // Each find is dereferenced at once, so a name here must match the one its object was created
    // with, and the object must already exist.
    void wire(PlayerController& c) {
        c.canvas = scene().find("Canvas")->ref();
        c.joystick = joystick->gameObject().getRef<Joystick>();
        c.Handle = scene().find("Canvas/Joystick/Handle")->ref();
        // Half of the 4 unit collider height, which puts the point on the middle of the body's
        // bottom edge.
        c.groundCheckPoint = child("GroundCheck", {0, -2, 0}, *player).ref();
        c.groundCheckRadius = 0.1f;
        // The masks hold one bit per layer: 1u << 6 is 64 for the ground and 1u << 7 is 128 for
        // the deadly layer.
        c.groundLayer.bits = 1u << groundLayer;
        c.dieLayer.bits = 1u << deadlyLayer;
        // Corners of two boxes a little larger than the body, so pairs 1-4 and 3-2 span boxes too.
        c.DieCheckPoint1 = child("Die1", {-2.2f, 2.2f, 0}, *player).ref();
        c.DieCheckPoint2 = child("Die2", {2.2f, -2.2f, 0}, *player).ref();
        // This second pair is narrower than the body's half width (1.8 against 2) but reaches
        // further up and down (2.4 against 2).
        c.DieCheckPoint3 = child("Die3", {-1.8f, 2.4f, 0}, *player).ref();
        c.DieCheckPoint4 = child("Die4", {1.8f, -2.4f, 0}, *player).ref();
        jump = &sound(object("Main Camera"), "jump");
        die = &sound(object("DieSound"), "die");
        wind = &sound(object("WindSound"), "wind");
        wind->loop = true;
        click = &sound(object("ButtonSound"), "click");
        c.Camera = scene().find("Main Camera")->ref();
        c.dieobject = scene().find("DieSound")->ref();
        c.AudioObject2 = scene().find("WindSound")->ref();
        c.ButtonObject1 = scene().find("ButtonSound")->ref();
        c.Checkpoint1 = scene().find("Checkpoint1")->ref();
        c.Checkpoint2 = scene().find("Checkpoint2")->ref();
    }
};

}  // namespace zh::game::testing
