#include "platform/render/window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/render/display.h"
#include "platform/render/png.h"
#include "platform/render/sdl_input.h"

namespace zh {

namespace {

constexpr int smallestSide = 160;    // pixels a window may shrink to
constexpr int largestWindowSide = 16384;

sdl::Renderer makeRenderer(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdl::Renderer r(SDL_CreateRenderer(window, -1, flags));
    if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return r;
}

// The system gives a new window surface its memory page by page as each is first written, and the
// first frame would wait for every page of the screen. A helper has them all mapped in while the
// first frame is still being prepared. Mapping pages in changes no byte of them, so it needs no
// lock against the drawing; a surface replaced meanwhile (a resize) only makes it map in memory
// that is no longer drawn into, or fail.
std::thread mapPagesIn(SDL_Surface* surface) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    long page = sysconf(_SC_PAGESIZE);
    if (!surface || !surface->pixels || page <= 0 || surface->h <= 0 || surface->pitch <= 0) return {};
    auto first = reinterpret_cast<std::uintptr_t>(surface->pixels);
    auto start = first & ~static_cast<std::uintptr_t>(page - 1);
    std::size_t length = first - start + static_cast<std::size_t>(surface->h) * static_cast<std::size_t>(surface->pitch);
    // A piece at a time: the process's memory map is held while a piece is mapped in, and the
    // renderer's thread may want to change it (a new texture) meanwhile.
    std::size_t piece = static_cast<std::size_t>(page) * 64;
    return std::thread([start, length, piece] {
        for (std::size_t done = 0; done < length; done += piece)
            if (madvise(reinterpret_cast<void*>(start + done), std::min(piece, length - done), MADV_POPULATE_WRITE) != 0)
                return;
    });
#else
    (void)surface;
    return {};
#endif
}

}  // namespace

std::unique_ptr<Window> Window::open(Engine& engine, const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w = prepare(options, error);
    if (w) w->attach(engine);
    return w;
}

void Window::prepareProcess() {
#if defined(__unix__) && !defined(__ANDROID__)
    // The game reads keys, never typed text, so it has no use for compose sequences (a dead key
    // and a letter making one character). X's input method would still parse the locale's whole
    // table of them, thousands of lines, while SDL video starts on the way to the first frame
    // (~8 ms alone, ~20 beside the start's other threads); an empty table leaves nothing to parse.
    setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
}

std::unique_ptr<Window> Window::prepare(const WindowOptions& options, std::string& error) {
    // Phones turn the picture with the device, but only between the two landscape sides.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Touches and the mouse arrive as themselves, never as copies of each other, so one finger is
    // never counted twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<Window> w(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("No display: {}", SDL_GetError());
        return nullptr;
    }
    w->ownsSdl_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int width = std::clamp(options.width, smallestSide, largestWindowSide);
    int height = std::clamp(options.height, smallestSide, largestWindowSide);
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags));
    if (w->window_) w->sdlRenderer_ = makeRenderer(w->window_.get(), options.vsync);
    if (!w->sdlRenderer_) {
        error = fmt::format("Cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->sdlRenderer_.get(), &info);
    w->vsync_ = options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    w->pacer_.setVsync(w->vsync_);
    w->renderer_ = std::make_unique<Renderer>(w->sdlRenderer_.get(),
                                              RendererOptions{options.artDirectory, options.fontDirectory});
    return w;
}

void Window::attach(Engine& engine) {
    engine_ = &engine;
    listDisplayModes();
    engine.screen().qualityLevel = highestQuality;  // what a window starts with; settings may lower it
    readScreenSize();
    std::string driver = driverName();
    log().info(fmt::format("Window {}x{} pixels, renderer {}, vsync {}", engine.screen().width, engine.screen().height,
                           driver.empty() ? "?" : driver, vsync_ ? "on" : "off"));
}

Window::~Window() {
    if (pagesIn_.joinable()) pagesIn_.join();
    controllers_.clear();
    renderer_.reset();
    sdlRenderer_.reset();
    window_.reset();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (ownsSdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::driverName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(sdlRenderer_.get(), &info) == 0 && info.name ? info.name : "";
}

void Window::frame() {
    double seconds = pacer_.frameSeconds(FramePacer::Clock::now());
    pollEvents();
    engine_->frame(static_cast<float>(seconds));
    draw();
    present();
}

void Window::pollEvents() {
    startControllers();
    applyScreenChanges();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void Window::startControllers() {
    // Looking for gamepads takes a while, so it waits until the first frame shows. Pads already
    // plugged in then arrive as ordinary device-added events.
    if (!presented_ || controllersTried_) return;
    controllersTried_ = true;
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_) log().info(fmt::format("No gamepads: {}", SDL_GetError()));
}

void Window::draw() {
    // The software renderer draws into the window's surface (made with the renderer), while the
    // first frame is prepared.
    if (!presented_ && !pagesIn_.joinable() && driverName() == "software")
        pagesIn_ = mapPagesIn(SDL_GetWindowSurface(window_.get()));
    renderer_->draw(*engine_);
}

void Window::present() {
    auto start = FramePacer::Clock::now();
    SDL_RenderPresent(sdlRenderer_.get());
    presented_ = true;
    auto sleep = pacer_.presented(start, FramePacer::Clock::now());
    if (sleep > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(sleep);
}

std::vector<std::uint8_t> Window::readPixels(int& width, int& height) {
    width = height = 0;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(sdlRenderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) return {};
    width = w;
    height = h;
    return pixels;
}

bool Window::screenshot(const std::string& path) {
    draw();
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = readPixels(w, h);
    // The read gives what the renderer holds; a window has no transparency, so the picture is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    bool ok = !pixels.empty() && writePng(path, w, h, pixels);
    if (!ok) log().error(fmt::format("Cannot write the screenshot {}", path));
    return ok;
}

void Window::tell(Lifecycle event) {
    if (lifecycle_) lifecycle_(event);
}

void Window::readScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return;
    Screen& s = engine_->screen();
    s.width = w;
    s.height = h;
    s.fullScreen = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
    engine_->input().setScreenSize(w, h);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_.get())), &mode) == 0)
        pacer_.setDisplayRate(mode.refresh_rate);
    applied_ = s;
}

void Window::applyScreenChanges() {
    Screen& s = engine_->screen();
    if (s.landscape != applied_.landscape) {
        // Takes effect where the system turns the picture with the device (phones, tablets).
        SDL_SetHint(SDL_HINT_ORIENTATIONS, s.landscape ? "LandscapeLeft LandscapeRight"
                                                       : "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight");
        applied_.landscape = s.landscape;
    }
    if (s.width == applied_.width && s.height == applied_.height && s.fullScreen == applied_.fullScreen) return;
    if (s.fullScreen != applied_.fullScreen) setFullScreen(s.fullScreen);
    if (s.width != applied_.width || s.height != applied_.height) setResolution(s.width, s.height);
    int quality = s.qualityLevel;
    bool landscape = s.landscape;
    readScreenSize();
    s.qualityLevel = applied_.qualityLevel = quality;
    s.landscape = applied_.landscape = landscape;
}

void Window::setFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log().warning(fmt::format("Cannot switch full screen {}: {}", on ? "on" : "off", SDL_GetError()));
}

void Window::setResolution(int width, int height) {
    width = std::clamp(width, smallestSide, largestWindowSide);
    height = std::clamp(height, smallestSide, largestWindowSide);
    if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) {
        // In full screen a resolution is a display mode: the nearest one the display has.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, mode{};
        int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
        if (SDL_GetClosestDisplayMode(display, &want, &mode) && SDL_SetWindowDisplayMode(window_.get(), &mode) == 0 &&
            SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN) == 0)
            return;
        log().warning(fmt::format("No {}x{} full-screen mode: {}", width, height, SDL_GetError()));
        return;
    }
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &pixelsW, &pixelsH);
    double perPixel = pixelsW > 0 ? static_cast<double>(pointsW) / pixelsW : 1;
    SDL_SetWindowSize(window_.get(), std::max(1, static_cast<int>(width * perPixel)),
                      std::max(1, static_cast<int>(height * perPixel)));
}

void Window::listDisplayModes() {
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    std::vector<Resolution> list;
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        Resolution r{mode.w, mode.h, mode.refresh_rate};
        if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
    }
    setScreenResolutions(std::move(list));
}

Vec2 Window::pixelsFromWindow(int x, int y) const {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
    float sx = pointsW > 0 ? static_cast<float>(applied_.width) / pointsW : 1;
    float sy = pointsH > 0 ? static_cast<float>(applied_.height) / pointsH : 1;
    return {x * sx, applied_.height - y * sy};
}

void Window::openController(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    if (sdl::GameController c{SDL_GameControllerOpen(joystickIndex)}) controllers_.push_back(std::move(c));
}

}  // namespace zh
