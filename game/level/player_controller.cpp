/*
 * Drives the character from the on-screen controls and the physics probes. Each frame the joystick
 * offset becomes a horizontal velocity, and the probes refresh the ground and deadly-surface flags
 * that sounds, animation and death then read. The button handlers and trigger contacts work
 * between frames on the same flags and on respawnPoint. start must have run first, since it looks
 * up the body, animator and sounds and takes the initial respawn point.
 */
#include "game/level/player_controller.h"

#include <algorithm>
#include <cmath>

#include "game/level/effects.h"
#include "game/state/shared_values.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zh::game {

namespace {
float xOf(const Ref<GameObject>& object) { return object ? object->transform().position().x : 0; }
Vec2 pointOf(const Ref<GameObject>& object) { return object ? object->transform().position().xy() : Vec2{}; }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Leaves a playing sound alone, so a call in every frame, as for walking, does not restart it from
// its beginning.
void playIfIdle(const Ref<SoundSource>& sound) {
    if (SoundSource* s = sound.get(); s && !s->isPlaying()) s->play();
}

Ref<SoundSource> soundOf(const Ref<GameObject>& object) {
    return object ? object->getRef<SoundSource>() : Ref<SoundSource>{};
}
}  // namespace

float joystickMovement(float handleX, float joystickX, float canvasX) {
    float offset = handleX - joystickX;
    // For an offset of 64 pixels and a canvas x of 500: 64 × 0.0078125 = 0.5, ÷ 500 = 0.001, × 500
    // = 0.5, which at speed 10 moves the character 5 units per second.
    float scaled = offset * 0.0078125f;
    float perCanvas = scaled / canvasX;
    return perCanvas * 500.0f;
}

void PlayerController::describe(Fields& f) {
    f.field("canvas", canvas).field("speed", speed, {0, 1000}).field("jumpspeed", jumpspeed, {0, 1000});
    f.field("groundCheckPoint", groundCheckPoint);
    f.field("DieCheckPoint1", DieCheckPoint1).field("DieCheckPoint2", DieCheckPoint2);
    f.field("DieCheckPoint3", DieCheckPoint3).field("DieCheckPoint4", DieCheckPoint4);
    f.field("Camera", Camera).field("dieobject", dieobject).field("AudioObject2", AudioObject2);
    f.field("ButtonObject1", ButtonObject1).field("Checkpoint1", Checkpoint1).field("Checkpoint2", Checkpoint2);
    f.field("joystick", joystick).field("groundCheckRadius", groundCheckRadius, {0, 1000});
    f.field("groundLayer", groundLayer).field("dieLayer", dieLayer).field("Handle", Handle);
    f.handler("JumpButtonGetsPressed", &PlayerController::JumpButtonGetsPressed);
    f.handler("RespawnButtonGetsPressed", &PlayerController::RespawnButtonGetsPressed);
    f.handler("ButtonGetsPressed", &PlayerController::ButtonGetsPressed);
}

void PlayerController::start() {
    body_ = gameObject().getRef<RigidBody>();
    playerAnimation = gameObject().getRef<Animator>();
    // Until a checkpoint is reached, a death leads back to where the scene placed the character.
    respawnPoint = transform().position();
    Walk = gameObject().getRef<SoundSource>();
    Jump = soundOf(Camera);
    Die = soundOf(dieobject);
    Wind = soundOf(AudioObject2);
    Button1 = soundOf(ButtonObject1);
}

// An exact test: any scale other than 1, not just a pause at 0, counts as time not running.
bool PlayerController::timeRuns() const { return engine().time().timeScale() == 1; }

void PlayerController::readJoystick() {
    float h = xOf(Handle);
    float j = joystick ? joystick->transform().position().x : 0;
    Handleposition = h - j;
    movement = joystickMovement(h, j, xOf(canvas));
    // A canvas at x 0 (none set) would give an endless speed: such input counts as none.
    if (!std::isfinite(movement)) movement = 0;
}

void PlayerController::probe() {
    PhysicsWorld& world = engine().physics();
    Vec2 ground = pointOf(groundCheckPoint);
    Vec2 p1 = pointOf(DieCheckPoint1), p2 = pointOf(DieCheckPoint2);
    Vec2 p3 = pointOf(DieCheckPoint3), p4 = pointOf(DieCheckPoint4);
    // Each deadly probe lies inside the box around all four corners: while that box touches no
    // deadly surface, none of them can, and one query answers for the four. It is asked in the
    // same walk of the world as the ground probe.
    Vec2 low{std::min({p1.x, p2.x, p3.x, p4.x}), std::min({p1.y, p2.y, p3.y, p4.y})};
    Vec2 high{std::max({p1.x, p2.x, p3.x, p4.x}), std::max({p1.y, p2.y, p3.y, p4.y})};
    // Comparisons with NaN are false, so min and max could build a box that misses a corner. With
    // a corner that is not finite the shortcut is skipped and the four queries below decide.
    if (!(finite(p1) && finite(p2) && finite(p3) && finite(p4))) {
        isTouchingGround = world.overlapCircle(ground, groundCheckRadius, groundLayer);
    } else {
        auto [onGround, nearDeath] = world.overlapCircleAndArea(ground, groundCheckRadius, groundLayer, low, high, dieLayer);
        isTouchingGround = onGround;
        if (!nearDeath) {
            // All four must be cleared before leaving, or a hit from an earlier frame would count
            // as another death.
            isTouchingDieGround = isTouchingDieGround2 = isTouchingDieGround3 = isTouchingDieGround4 = false;
            return;
        }
    }
    // The four corners are paired as 1-2, 3-4, 1-4 and 3-2, each pair spanning one rectangle.
    isTouchingDieGround = world.overlapArea(p1, p2, dieLayer);
    isTouchingDieGround2 = world.overlapArea(p3, p4, dieLayer);
    isTouchingDieGround3 = world.overlapArea(p1, p4, dieLayer);
    isTouchingDieGround4 = world.overlapArea(p3, p2, dieLayer);
}

void PlayerController::windSound() {
    SoundSource* wind = Wind.get();
    if (!wind) return;
    // Wind starts only in the air at time scale 1, but stops on the ground or at scale 0; at a
    // scale between, a wind already playing goes on.
    if (!wind->isPlaying() && timeRuns() && !isTouchingGround) wind->play();
    if (engine().time().timeScale() == 0 || isTouchingGround) wind->stop();
}

void PlayerController::moveAndFace() {
    RigidBody* body = body_.get();
    if (!body) return;
    Vec2 v = body->velocity();
    if (movement == 0) {
        // The vertical part is kept in both branches, so steering does not disturb a jump or a
        // fall.
        body->setVelocity({0, v.y});  // facing stays as it was
        return;
    }
    body->setVelocity({movement * speed, v.y});
    // The sign of the x scale mirrors the character; ViewFraming reads the same sign from its
    // target to learn which way it faces.
    float facing = movement > 0 ? facingScale : -facingScale;
    transform().setLocalScale({facing, facingScale, 0});
    if (isTouchingGround && timeRuns()) playIfIdle(Walk);
}

void PlayerController::animate() {
    Animator* animator = playerAnimation.get();
    if (!animator) return;
    RigidBody* body = body_.get();
    // Reads the velocity moveAndFace has just set; the absolute value makes running left and right
    // look alike to the animator.
    animator->setFloat("Speed", body ? std::fabs(body->velocity().x) : 0);
    animator->setBool("OnGround", isTouchingGround);
}

// Reached from a FallDetector trigger and from the deadly probes. The death effect needs the old
// position, so it comes before the move to the respawn point.
void PlayerController::die() {
    showDeath(engine(), transform().position());
    showRespawn(engine(), respawnPoint);
    transform().setPosition(respawnPoint);
    shared.PlayerController.Death += 1;
    if (timeRuns()) playIfIdle(Die);
}

// Runs after the velocity was set, in every frame a probe overlaps: each such frame is a death.
void PlayerController::dieOnDeadlySurface() {
    if (isTouchingDieGround || isTouchingDieGround2 || isTouchingDieGround3 || isTouchingDieGround4) die();
}

// The order matters: probe must precede the three steps that read isTouchingGround, and
// readJoystick must precede moveAndFace. Death comes last, so the frame's movement and animation
// are settled before the character is moved away.
void PlayerController::update() {
    readJoystick();
    probe();
    windSound();
    moveAndFace();
    animate();
    dieOnDeadlySurface();
}

void PlayerController::JumpButtonGetsPressed() {
    if (!isTouchingGround) return;  // no double jump, no buffering
    // Sets the upward speed instead of adding to it, so the jump does not depend on the vertical
    // speed before it; the horizontal speed is kept.
    if (RigidBody* body = body_.get()) body->setVelocity({body->velocity().x, jumpspeed});
    if (timeRuns()) playIfIdle(Jump);
}

void PlayerController::RespawnButtonGetsPressed() { transform().setPosition(respawnPoint); }

void PlayerController::ButtonGetsPressed() { playIfIdle(Button1); }

void PlayerController::reachCheckpoint(GameObject& checkpoint) {
    // A flag touched again, already the respawn point, gets no second flourish.
    Vec3 flag = checkpoint.transform().position();
    // Must be compared before the next line overwrites respawnPoint.
    if (flag != respawnPoint) showCheckpointReached(engine(), flag);
    respawnPoint = flag;
    // An untagged flag no longer passes the test in onTriggerEnter, so touching it again cannot
    // move the respawn point back. The first call untags Checkpoint1, whichever flag was touched.
    if (GameObject* first = Checkpoint1.get()) first->setTag("Untagged");
    // Still 0 during the first call, so Checkpoint2 loses its tag from the second call on.
    if (WhatCheckpointIsReached == 1)
        if (GameObject* second = Checkpoint2.get()) second->setTag("Untagged");
    WhatCheckpointIsReached = 1;
}

void PlayerController::onTriggerEnter(GameObject& other) {
    if (other.compareTag("FallDetector")) die();
    if (other.compareTag("Checkpoint")) reachCheckpoint(other);
}

}  // namespace zh::game
