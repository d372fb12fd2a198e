#pragma once
// What behaviours use of rendering: the orthographic camera, sprite renderers and animators.
// None of it needs a window; headless runs keep the same state and simply draw nothing.
//
//   Camera* camera = Camera::main(engine());          // the view behaviours move and resize
//   camera->orthographicSize = width / camera->aspect();
//   gameObject().get<SpriteRenderer>()->sprite = "flag_green";
//   gameObject().get<Animator>()->setInteger("WhatCharakterIsSelected", 12);
#include "platform/render/animator.h"
#include "platform/render/backdrop.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/sprite_renderer.h"
