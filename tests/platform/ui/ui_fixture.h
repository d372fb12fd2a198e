#pragma once
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zh::test {

struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
};

// An engine with one scene holding a canvas, and helpers that build widgets on it.
struct UiFixture {
    Engine engine{{.sound = false, .seed = 1}};
    Scene scene{engine, "Test"};
    GameObject& canvasObject = scene.create("Canvas");
    Canvas& canvas = canvasObject.add<Canvas>();

    UiFixture() { setScreen(1920, 1080); }

    void setScreen(int width, int height) {
        engine.screen().width = width;
        engine.screen().height = height;
        engine.input().setScreenSize(width, height);
    }
    UiSystem& ui() { return engine.ui(); }
    void frame() { engine.frame(1.0f / 60); }

    GameObject& place(const std::string& name, const Placement& p, GameObject* parent = nullptr) {
        GameObject& object = scene.create(name, parent ? parent : &canvasObject);
        auto& rect = object.add<RectTransform>();
        rect.anchorMin = p.anchorMin;
        rect.anchorMax = p.anchorMax;
        rect.pivot = p.pivot;
        rect.anchoredPosition = p.position;
        rect.sizeDelta = p.size;
        return object;
    }
    // A button of `size` reference pixels at `position` from the canvas centre, counting clicks.
    Button& button(const std::string& name, Vec2 position, Vec2 size, int& clicks, GameObject* parent = nullptr) {
        Button& b = place(name, {.position = position, .size = size}, parent).add<Button>();
        b.onClick.add([&clicks] { ++clicks; });
        return b;
    }

    // Touch gestures in screen pixels; each call is one frame.
    void down(std::int64_t finger, Vec2 at) {
        engine.input().touchDown(finger, at);
        frame();
    }
    void move(std::int64_t finger, Vec2 at) {
        engine.input().touchMove(finger, at);
        frame();
    }
    void up(std::int64_t finger) {
        engine.input().touchUp(finger);
        frame();
    }
    void tap(Vec2 at, std::int64_t finger = 1) {
        down(finger, at);
        up(finger);
    }
};

}  // namespace zh::test
