/*
 * Fills a Scene with a fixed set of objects, so the window benchmark and the offscreen ones draw
 * the same content. buildWorld makes its sprites through sprite(), and buildInterface and panel()
 * make theirs through widget(). Callers build the world and the interface, then wake the scene and
 * run frames. From then on Clock::update rewrites the run clock's label from the engine's frame
 * time. Object names matter here, because panel() and the scrolling benchmark look objects up by
 * them.
 */
#pragma once
// A level-sized scene for the render benchmarks: backdrops, a long tiled ground, platforms, spikes,
// orbiters, flags, twenty spinning coins, the animated character, and the in-level interface with
// a run clock whose text changes as it counts.
#include <fmt/format.h>

#include "platform/engine/engine.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zh::bench {

// Counts like the run clock: a label that changes about nine times a second.
struct Clock : Behaviour {
    Ref<Text> text;
    float seconds = 0;
    char buffer[32] = {};
    void update() override {
        seconds += engine().time().deltaTime();
        // The fraction of a second is below 1, so times 9 it truncates to one digit from 0 to 8.
        // At 75.5 seconds whole is 75 and the text is "01:15.4".
        int whole = static_cast<int>(seconds);
        auto end = fmt::format_to_n(buffer, sizeof buffer - 1, "{:02}:{:02}.{}", whole / 60, whole % 60,
                                    static_cast<int>((seconds - whole) * 9));
        // format_to_n adds no terminator, so the length comes from end.size. That is the
        // untruncated length, but even the largest int of seconds needs only 13 characters, well
        // inside the buffer.
        if (Text* label = text.get()) label->setText(std::string_view(buffer, end.size));
    }
};

// The name serves as both object name and sprite name, so repeated sprites share an object name.
inline SpriteRenderer& sprite(Scene& scene, const char* name, Vec3 at, int order, Vec3 scale = {1, 1, 1}) {
    GameObject& o = scene.create(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    auto& s = o.add<SpriteRenderer>();
    s.sprite = name;
    s.sortingOrder = order;
    return s;
}

// The parent can be any object, not just the canvas: panel() nests its buttons in the panel and
// their labels in the buttons.
inline GameObject& widget(Scene& scene, GameObject& canvas, const char* name, Vec2 at, Vec2 size) {
    GameObject& o = scene.create(name, &canvas);
    auto& rect = o.add<RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return o;
}

inline void buildWorld(Scene& scene) {
    GameObject& cam = scene.create("Main Camera");
    cam.setTag("MainCamera");
    cam.add<Camera>().orthographicSize = 5;
    sprite(scene, "background_sky", {0, 0, 0}, -20, {1.2f, 1.2f, 1});
    sprite(scene, "background_hills", {0, -2, 0}, -10, {1.2f, 1.2f, 1});
    auto& ground = sprite(scene, "ground", {0, -4.5f, 0}, 0);
    ground.size = {60, 1};
    ground.tiled = true;
    // i % 2 alternates the heights: x runs -6, -1, 4, 9 while y runs -1, 0, -1, 0.
    for (int i = 0; i < 4; ++i) sprite(scene, "platform", {-6.0f + i * 5, -1.0f + i % 2, 0}, 1);
    for (int i = 0; i < 3; ++i) sprite(scene, "spikes", {-3.0f + i * 4, -3.75f, 0}, 1);
    for (int i = 0; i < 2; ++i) sprite(scene, "orbiter", {-2.0f + i * 8, 2, 0}, 2);
    sprite(scene, "flag_red", {-8, -3, 0}, 1);
    sprite(scene, "flag_green", {4, -3, 0}, 1);
    sprite(scene, "finish_line", {9, -2, 0}, 1);
    // The row runs from x -9 to 8.1, its heights cycling through 0.5, 1 and 1.5. Each coin has its
    // own Animator.
    for (int i = 0; i < 20; ++i) {
        auto& coin = sprite(scene, "coin_spin0", {-9.0f + i * 0.9f, 0.5f + (i % 3) * 0.5f, 0}, 3);
        coin.gameObject().add<Animator>().controller = "Coin";
    }
    auto& player = sprite(scene, "character_pirate_idle0", {0, -3, 0}, 5, {0.25122f, 0.25122f, 1});
    auto& animator = player.gameObject().add<Animator>();
    animator.controller = "Character";
    animator.setInteger("WhatCharakterIsSelected", 6);
    animator.setBool("OnGround", true);
    animator.setFloat("Speed", 5);
}

inline void buildInterface(Scene& scene) {
    GameObject& canvas = scene.create("Canvas");
    canvas.add<Canvas>();
    auto& clock = widget(scene, canvas, "Clock", {0, 470}, {600, 120}).add<Text>();
    clock.fontSize = 90;
    // The Clock behaviour sits on a widget of its own and reaches the label through a Ref. The
    // label has no text until the first update.
    widget(scene, canvas, "Clock keeper", {0, 0}, {1, 1}).add<Clock>().text = clock.gameObject().getRef<Text>();
    auto& coins = widget(scene, canvas, "Coins", {-760, 470}, {300, 100}).add<Text>();
    coins.setText("12");
    coins.fontSize = 70;
    widget(scene, canvas, "CoinIcon", {-880, 470}, {90, 90}).add<Image>().sprite = "coin_spin0";
    widget(scene, canvas, "Pause", {880, 470}, {110, 110}).add<Image>().sprite = "icon_pause";
    widget(scene, canvas, "Joystick", {-700, -330}, {320, 320}).add<Image>().sprite = "joystick_background";
    widget(scene, canvas, "Handle", {-700, -330}, {150, 150}).add<Image>().sprite = "joystick_handle";
    widget(scene, canvas, "Jump", {720, -330}, {260, 260}).add<Image>().sprite = "jump_button";
}

// A pause-like panel in the middle of the interface: a nine-sliced frame, a title and two buttons.
inline GameObject& panel(Scene& scene) {
    // buildInterface must have run on this scene first, as it creates the object named "Canvas".
    GameObject* canvas = scene.find("Canvas");
    GameObject& panel = widget(scene, *canvas, "Panel", {0, 0}, {900, 620});
    panel.add<Image>().sprite = "ui_panel";
    auto& title = widget(scene, panel, "Title", {0, 200}, {700, 120}).add<Text>();
    title.setText("Paused");
    title.fontSize = 80;
    for (int i = 0; i < 2; ++i) {
        // Resume lands at y -20 and Menu at -190; the step of 170 leaves 30 between buttons 140
        // high.
        GameObject& button = widget(scene, panel, i ? "Menu" : "Resume", {0, -20.0f - 170 * i}, {520, 140});
        button.add<Image>().sprite = "ui_button";
        auto& label = widget(scene, button, "Label", {0, 0}, {480, 120}).add<Text>();
        label.setText(i ? "Menu" : "Resume");
        label.fontSize = 60;
    }
    // Returned so the caller can switch the whole panel on and off, as the effects benchmark does.
    return panel;
}

}  // namespace zh::bench
