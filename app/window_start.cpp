#include "app/window_start.h"

#include <future>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/render/art/drawn_ahead.h"
#include "platform/render/backdrop.h"
#include "platform/render/renderer.h"
#include "platform/render/roster.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace zh::app {

namespace {

// Objects on the way from `transform` up to its root that are switched off themselves.
int switchedOff(const Transform& transform) {
    int off = 0;
    for (const Transform* t = &transform; t; t = t->parent()) off += !t->gameObject().activeSelf();
    return off;
}

// The drawn sprites of what the first screen shows: its active pictures (the layout that decides
// which are drawn has not run yet), its visible sprites and backdrops; and in `later` the pictures
// one switch away (a panel the first frame's behaviours may show, such as a first start's gift).
std::vector<const art::SpriteDef*> firstScreenSprites(Engine& engine, std::vector<const art::SpriteDef*>& later) {
    std::vector<const art::SpriteDef*> sprites;
    auto add = [](std::vector<const art::SpriteDef*>& to, std::string_view name) {
        if (const art::SpriteDef* def = name.empty() ? nullptr : art::findSprite(name)) to.push_back(def);
    };
    for (const Widget* w : engine.ui().widgets()) {
        if (w->kind() != WidgetKind::image) continue;
        if (w->gameObject().activeInHierarchy()) add(sprites, static_cast<const Image*>(w)->sprite);
        else if (switchedOff(w->transform()) == 1) add(later, static_cast<const Image*>(w)->sprite);
    }
    for (const SpriteRenderer* s : Roster<SpriteRenderer>::members())
        if (&s->engine() == &engine && s->visible()) add(sprites, s->sprite);
    for (const Backdrop* b : Roster<Backdrop>::members())
        if (&b->engine() == &engine && b->visible()) add(sprites, b->sprite);
    return sprites;
}

// The first screen's labels at the window's expected size: laid out as the first frame will lay
// them out, and composed (fonts opened, glyphs rendered) for the window's text renderer to take.
std::unique_ptr<TextRenderer> firstScreenLabels(Engine& engine, const WindowOptions& options) {
    Screen& screen = engine.screen();
    screen.width = options.width;  // the window's own size replaces it when it is attached
    screen.height = options.height;
    engine.ui().layout();
    std::vector<LabelRequest> labels;
    Renderer::shownLabels(engine.ui(), labels);
    auto text = std::make_unique<TextRenderer>(nullptr, options.fontDirectory);
    text->prepare(labels);
    return text;
}

}  // namespace

WindowStart startWithWindow(GameSession& session, const WindowOptions& options) {
    WindowStart result;
    Window::prepareProcess();  // before the helper threads start
#if defined(__GLIBC__)
    // glibc gives each thread that allocates its own heap, and the start's helpers would leave
    // megabytes freed in theirs for the rest of the run: every thread shares the one heap instead
    // (the game's threads seldom allocate at the same moment).
    mallopt(M_ARENA_MAX, 1);
#endif
    // SDL video belongs to this thread (the main one); the session's start touches no window.
    // Once the first scene stands, its labels are composed and its art is drawn on helpers at
    // the density the window's size asks for, while the window may still be opening (a full
    // screen's size is not known yet). The labels come first: the window waits for them, while
    // the drawings are taken as the first frame needs them (and any not begun is drawn then).
    std::unique_ptr<art::DrawnAhead> ahead;
    std::unique_ptr<TextRenderer> labels;
    std::future<bool> started = std::async(std::launch::async, [&] {
        if (!session.start()) return false;
        if (!options.fullScreen) {
            labels = firstScreenLabels(session.engine(), options);
            std::vector<const art::SpriteDef*> later;
            std::vector<const art::SpriteDef*> shown = firstScreenSprites(session.engine(), later);
            ahead = std::make_unique<art::DrawnAhead>(std::move(shown), Renderer::densityFor(options.height, highestQuality),
                                                      std::move(later));
        }
        return true;
    });
    std::unique_ptr<Window> window = Window::prepare(options, result.windowError);
    result.started = started.get();
    if (result.started && window) {
        window->attach(session.engine());
        window->renderer().textures().useDrawnAhead(std::move(ahead));
        if (labels) window->renderer().text().adopt(*labels);
        result.window = std::move(window);
    }
    return result;
}

}  // namespace zh::app
