#pragma once
// The game's window on SDL2: a resizable window (or full screen) with a vsync renderer at the
// display's full pixel density, the frame cap, display modes, and platform events turned into
// engine input. Without a display open() fails and the game runs headless instead.
//
//   std::string error;
//   auto window = zh::Window::open(engine, {.width = 1280, .height = 720}, error);
//   if (!window) { /* log error, run headless or exit */ }
//   window->onLifecycle([&](zh::Lifecycle e) { if (e != zh::Lifecycle::foreground) store.save(); });
//   while (!engine.quitRequested()) window->frame();   // events, engine.frame, draw, present, cap
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/sdl_input.h"

namespace zh {

struct WindowOptions {
    int width = 1280;               // window size in points (pixels on ordinary screens)
    int height = 720;
    bool fullScreen = false;        // start in full screen at the desktop's size
    bool vsync = true;              // wait for the display; the timer caps the rate either way
    std::string title = "Zonehop";
    std::string artDirectory;       // PNGs that replace drawn sprites (content/art); "" for none
    std::string fontDirectory = "/usr/share/fonts/truetype/dejavu";
};

// What the platform tells the application about its life: save on anything but foreground.
enum class Lifecycle { focusLost, focusGained, background, foreground, terminating };

class Window {
public:
    // Opens SDL video, the window and its renderer; nullptr and `error` when no display can be
    // opened. The engine's screen follows the window from then on, at the highest quality level.
    static std::unique_ptr<Window> open(Engine& engine, const WindowOptions& options, std::string& error);
    // open() in two steps, so that the window can open while another thread makes the engine and
    // its first scene: prepare() touches no engine (SDL video, the window, its renderer and fonts);
    // attach() joins the engine, on the thread that prepared, before anything else is called.
    static std::unique_ptr<Window> prepare(const WindowOptions& options, std::string& error);
    // Sets what SDL video reads from the environment when it starts. It changes the process's
    // environment, so it is called before the program starts any other thread.
    static void prepareProcess();
    void attach(Engine& engine);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // One whole frame: events, engine.frame(real seconds), draw, present, then wait for the cap.
    void frame();
    // The parts of frame(), for a runner that steps the engine itself.
    void pollEvents();        // platform events into engine.input(); applies screen changes
    void draw();              // the engine's state into the back buffer
    void present();           // shows it and waits for the next frame to be due
    // Whether the player's keys, mouse, touches and gamepads reach the engine (default yes); a
    // replay in the window turns them off so that only the recording steers.
    void takePlayerInput(bool take) { takesInput_ = take; }
    bool takesPlayerInput() const { return takesInput_; }

    // Writes the engine's present state as a PNG (drawn afresh, so it is the frame as it stands).
    bool screenshot(const std::string& path);
    // The drawn frame's pixels, 8-bit RGBA rows top to bottom; empty on failure.
    std::vector<std::uint8_t> readPixels(int& width, int& height);

    void onLifecycle(std::function<void(Lifecycle)> callback) { lifecycle_ = std::move(callback); }
    Renderer& renderer() { return *renderer_; }
    bool vsync() const { return vsync_; }
    std::string driverName() const;  // the SDL render driver in use ("opengl", "software", ...)

private:
    Window() = default;
    void handle(const SDL_Event& event);
    void applyScreenChanges();
    void readScreenSize();
    void listDisplayModes();
    void tell(Lifecycle event);
    Vec2 pixelsFromWindow(int x, int y) const;  // window points to screen pixels, y up
    void setFullScreen(bool on);
    void setResolution(int width, int height);
    void openController(int joystickIndex);
    void startControllers();

    Engine* engine_ = nullptr;  // set by attach()
    bool ownsSdl_ = false;
    bool presented_ = false;           // a frame has been shown
    bool controllersTried_ = false;    // the gamepad subsystem was started, once, after that
    bool controllersStarted_ = false;  // and runs
    sdl::Window window_;
    sdl::Renderer sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<sdl::GameController> controllers_;
    FramePacer pacer_;
    bool vsync_ = false;
    bool takesInput_ = true;
    Screen applied_;  // the screen as the window last set or saw it
    std::function<void(Lifecycle)> lifecycle_;
    StickKeys stick_{Key::left, Key::right};  // the controllers' left sticks
    std::thread pagesIn_;  // maps the new surface's memory in (window.cpp)
};

}  // namespace zh
