#pragma once
// The player character: the joystick handle's offset becomes horizontal speed, the jump button
// jumps from the ground, four box probes find deadly surfaces, and every death sends the character
// back to its respawn point, which checkpoints move forward.
#include "platform/audio/sound_source.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/ui/joystick.h"

namespace zh::game {

// The horizontal input from the x positions of the handle, the joystick's centre and the canvas
// (pixels), in single precision and in this order: difference, × 0.0078125, ÷ canvas x, × 500.
float joystickMovement(float handleX, float joystickX, float canvasX);

class PlayerController : public Behaviour {
public:
    static constexpr float facingScale = 0.25122f;  // the character's local scale, x signed by facing

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    void onTriggerEnter(GameObject& other) override;

    void JumpButtonGetsPressed();     // jumps, only from the ground
    void RespawnButtonGetsPressed();  // back to the respawn point; no death is counted
    void ButtonGetsPressed();         // the in-level button sound

    Ref<GameObject> canvas;           // the UI root; only its x position is read
    float speed = 10;                 // horizontal speed per unit of movement
    float movement = 0;               // horizontal input of the latest frame
    float jumpspeed = 10;             // world units per second upwards that a jump sets
    Ref<GameObject> groundCheckPoint;  // centre of the ground probe
    Ref<GameObject> DieCheckPoint1, DieCheckPoint2, DieCheckPoint3, DieCheckPoint4;  // deadly-probe corners
    Ref<GameObject> Camera;           // its sound source is the jump sound
    Ref<GameObject> dieobject;        // its sound source is the die sound
    Ref<GameObject> AudioObject2;     // its sound source is the wind sound
    Ref<GameObject> ButtonObject1;    // its sound source is the button sound
    Ref<GameObject> Checkpoint1, Checkpoint2;  // the level's first and second checkpoints
    Ref<Joystick> joystick;           // the on-screen joystick; its position is the centre
    float groundCheckRadius = 0;      // world units
    LayerMask groundLayer;            // layers that count as ground
    LayerMask dieLayer;               // layers that kill
    Vec3 respawnPoint;                // where a death puts the character
    float Handleposition = 0;         // the handle's offset from the centre, pixels
    Ref<GameObject> Handle;           // the joystick's handle

    bool onGround() const { return isTouchingGround; }  // as the latest frame found it

private:
    void readJoystick();
    void probe();
    void windSound();
    void moveAndFace();
    void animate();
    void dieOnDeadlySurface();
    void die();
    void reachCheckpoint(GameObject& checkpoint);
    bool timeRuns() const;

    Ref<RigidBody> body_;
    Ref<SoundSource> Walk, Jump, Die, Wind, Button1;
    Ref<Animator> playerAnimation;
    float WhatCheckpointIsReached = 0;
    bool isTouchingGround = false;
    bool isTouchingDieGround = false, isTouchingDieGround2 = false, isTouchingDieGround3 = false,
         isTouchingDieGround4 = false;
};

}  // namespace zh::game
