#include "platform/render/text_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/small_file.h"
#include "platform/render/direct_drawing.h"
#include "platform/render/utf8.h"

namespace zh {

namespace {
constexpr int smallestSize = 4;           // pixels
constexpr int largestSize = 512;          // pixels
constexpr std::size_t longestText = 4096; // code points drawn of one label
constexpr int largestLabelSide = 8192;         // pixels of a label texture
constexpr std::size_t largestFont = 16u << 20;  // bytes of a font file read

// The font library is one for the process, and neither its start and end nor the making and
// closing of faces may run on two threads at once; text renderers on several threads (labels
// composed while the window opens) take this lock for them. Rendering with a face needs none.
std::mutex& fontLibrary() {
    static std::mutex lock;
    return lock;
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontDirectory)
    : renderer_(renderer), fontDirectory_(std::move(fontDirectory)) {
    int started = 0;
    {
        std::lock_guard lock(fontLibrary());
        started = TTF_Init();
    }
    if (started != 0) {
        log().error(fmt::format("Cannot start the font library: {}", TTF_GetError()));
        return;
    }
    std::error_code error;
    ready_ = std::filesystem::is_regular_file(fontFile(false), error) && std::filesystem::is_regular_file(fontFile(true), error);
    if (!ready_) log().error(fmt::format("No DejaVu fonts in {}: texts will not show", fontDirectory_));
}

std::string TextRenderer::fontFile(bool bold) const {
    return fmt::format("{}/{}", fontDirectory_, bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

bool TextRenderer::readFonts() {
    if (!ready_ || fonts_[0]) return ready_;
    // Faces open at the sizes labels ask for, from the files mapped once, when the first is needed
    // (a text renderer that takes over another's faces takes its files too): from memory a face
    // opens in a third of the time, and a new screen opens one for each size its labels use.
    // Mapped, not read: the faces touch a part of the 1.4 MB, and copying it all took ~4 ms on
    // the way to the first frame.
    std::string problem;
    for (int i = 0; i < 2 && ready_; ++i) ready_ = (fonts_[i] = mapSmallFile(fontFile(i == 1), largestFont, problem)) != nullptr;
    if (!ready_) {
        fonts_[0].reset();  // both or none
        log().error(fmt::format("Cannot read the DejaVu fonts in {} ({}): texts will not show", fontDirectory_, problem));
    }
    return ready_;
}

TextRenderer::~TextRenderer() {
    labels_.clear();
    std::lock_guard lock(fontLibrary());
    faces_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

TextRenderer::Face* TextRenderer::face(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, smallestSize, largestSize);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.font ? &it->second : nullptr;
    if (!readFonts()) return nullptr;
    Face& f = faces_[key];
    openFace(f, pixelSize, bold);
    return f.font ? &f : nullptr;
}

// May run on a helper (prepare), once readFonts() succeeded.
void TextRenderer::openFace(Face& f, int pixelSize, bool bold) {
    if (f.font || !fonts_[bold ? 1 : 0]) return;
    f.file = fonts_[bold ? 1 : 0];
    std::lock_guard lock(fontLibrary());
    SDL_RWops* source = f.file->size() > 0 ? SDL_RWFromConstMem(f.file->data(), static_cast<int>(f.file->size())) : nullptr;
    f.font.reset(source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr);  // the font closes the source
}

const TextRenderer::Glyph& TextRenderer::glyph(Face& f, char32_t code) {
    auto it = f.glyphs.find(code);
    if (it != f.glyphs.end()) return it->second;
    if (!TTF_GlyphIsProvided32(f.font.get(), code)) code = TTF_GlyphIsProvided32(f.font.get(), 0xFFFD) ? 0xFFFD : '?';
    Glyph g;
    int maxX = 0, minY = 0;
    TTF_GlyphMetrics32(f.font.get(), code, &g.minX, &maxX, &minY, &g.maxY, &g.advance);
    if (code != ' ') g.surface.reset(TTF_RenderGlyph32_Blended(f.font.get(), code, SDL_Color{255, 255, 255, 255}));
    return f.glyphs.emplace(code, std::move(g)).first->second;
}

int TextRenderer::lineWidth(Face& f, const std::u32string& line) {
    int width = 0;
    for (char32_t c : line) width += glyph(f, c).advance;
    return width;
}

std::vector<std::u32string> TextRenderer::layout(Face& f, std::string_view text, int wrapWidth) {
    std::vector<std::u32string> lines(1);
    std::u32string word;
    auto flushWord = [&] {
        std::u32string& line = lines.back();
        std::u32string joined = line.empty() ? word : line + U' ' + word;
        if (wrapWidth > 0 && !line.empty() && lineWidth(f, joined) > wrapWidth) lines.push_back(word);
        else line = std::move(joined);
        word.clear();
    };
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size() && count < longestText; ++count) {
        char32_t c = nextCodePoint(text, at);
        if (c == U' ' || c == U'\n') {
            flushWord();
            if (c == U'\n') lines.emplace_back();
        } else if (c != U'\r') {
            word += c;
        }
    }
    flushWord();
    return lines;
}

sdl::Surface TextRenderer::render(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    Face* f = face(pixelSize, bold);
    if (!f) return nullptr;
    std::vector<std::u32string> lines = layout(*f, text, wrapWidth);
    int lineSkip = TTF_FontLineSkip(f->font.get()), height = TTF_FontHeight(f->font.get());
    int width = 0;
    for (const auto& line : lines) width = std::max(width, lineWidth(*f, line));
    int total = lineSkip * static_cast<int>(lines.size() - 1) + height;
    if (width <= 0 || total <= 0) return nullptr;
    sdl::Surface out(SDL_CreateRGBSurfaceWithFormat(0, std::min(width + 2, largestLabelSide), std::min(total, largestLabelSide), 32,
                                                    SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = 1, y = static_cast<int>(i) * lineSkip;
        char32_t previous = 0;
        for (char32_t c : lines[i]) {
            const Glyph& g = glyph(*f, c);
            if (previous) x += TTF_GetFontKerningSizeGlyphs32(f->font.get(), previous, c);
            SDL_Rect at{x, y, 0, 0};
            if (g.surface) SDL_BlitSurface(g.surface.get(), nullptr, out.get(), &at);
            x += g.advance;
            previous = c;
        }
    }
    return out;
}

bool TextRenderer::takeRequest(Label& l, const LabelRequest& r) {
    if (l.owner == r.owner && l.text == r.text && l.pixelSize == r.pixelSize && l.bold == r.bold &&
        l.wrapWidth == r.wrapWidth)
        return false;
    l.owner = r.owner;
    l.text.assign(r.text);
    l.pixelSize = r.pixelSize;
    l.bold = r.bold;
    l.wrapWidth = r.wrapWidth;
    // Here, on the renderer's thread: the texture is painted again for the new words.
    l.texture.reset();
    l.info = {};
    return true;
}

const LabelTexture* TextRenderer::label(const void* widget, int part, ObjectId owner, std::string_view text,
                                        int pixelSize, bool bold, int wrapWidth, Color colour) {
    Label& l = labels_[{widget, part}];
    l.used = true;
    bool stale = takeRequest(l, {widget, part, owner, text, pixelSize, bold, wrapWidth});
    if (stale) compose(l);
    auto channel = [](float c) { return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    std::uint32_t rgb = channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
    if (!l.alpha.empty() && (stale || !l.texture || rgb != l.colour)) paint(l, rgb);
    return &l.info;
}

void TextRenderer::prepare(const std::vector<LabelRequest>& requests) {
    if (!readFonts()) return;
    // The stale labels by the font they need, of the sizes whose font is not open yet.
    std::map<std::pair<int, bool>, std::vector<Label*>> bySize;
    for (const LabelRequest& r : requests) {
        auto key = std::make_pair(std::clamp(r.pixelSize, smallestSize, largestSize), r.bold);
        if (faces_.count(key)) continue;  // glyphs of a size seen before are mostly made already
        Label& l = labels_[{r.widget, r.part}];
        if (!takeRequest(l, r)) continue;
        bySize[key].push_back(&l);
    }
    if (bySize.empty()) return;
    struct Work {
        Face* face;
        std::pair<int, bool> key;
        std::vector<Label*> labels;
    };
    std::vector<Work> work;
    for (auto& [key, labels] : bySize) {
        // Made here, so the helpers only look faces up and never change the map.
        work.push_back({&faces_[key], key, std::move(labels)});
        labelRenders_ += work.back().labels.size();
    }
    // The largest sizes first: their glyphs take longest to render.
    std::sort(work.begin(), work.end(), [](const Work& a, const Work& b) { return a.key.first > b.key.first; });
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < work.size(); i = next++) {
            Work& w = work[i];
            openFace(*w.face, w.key.first, w.key.second);  // one at a time, under the library's lock
            for (Label* l : w.labels) composeGlyphs(*l);
        }
    };
    unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 12) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers && i + 1 < work.size(); ++i) threads.emplace_back(run);
    run();
    for (std::thread& t : threads) t.join();
}

void TextRenderer::adopt(TextRenderer& ahead) {
    if (&ahead == this || !ahead.ready_ || ahead.fontDirectory_ != fontDirectory_) return;
    for (int i = 0; i < 2; ++i)
        if (!fonts_[i]) fonts_[i] = ahead.fonts_[i];  // read once
    // Faces of sizes both opened stay this one's; the other's are closed with it.
    faces_.merge(ahead.faces_);
    for (auto& [key, l] : ahead.labels_) {
        if (labels_.count(key)) continue;
        l.texture.reset();  // made by the other's renderer, if it had one
        l.info = {};
        labels_.emplace(key, std::move(l));
    }
    ahead.labels_.clear();
    labelRenders_ += ahead.labelRenders_;
}

void TextRenderer::compose(Label& l) {
    ++labelRenders_;
    composeGlyphs(l);
}

// May run on a helper (prepare): touches the label's coverage and its face's glyphs only.
void TextRenderer::composeGlyphs(Label& l) {
    l.alpha.clear();
    sdl::Surface surface = render(l.text, l.pixelSize, l.bold, l.wrapWidth);
    if (!surface || SDL_LockSurface(surface.get()) != 0) return;
    // The composed label is white wherever it shows, so its alpha is all it holds.
    l.width = surface->w;
    l.height = surface->h;
    l.alpha.resize(static_cast<std::size_t>(l.width) * l.height);
    for (int y = 0; y < l.height; ++y) {
        const auto* px = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < l.width; ++x) l.alpha[static_cast<std::size_t>(y) * l.width + x] = px[x * 4 + 3];
    }
    SDL_UnlockSurface(surface.get());
}

void TextRenderer::paint(Label& l, std::uint32_t colour) {
    l.texture.reset();
    l.info = {};
    l.colour = colour;
    if (!renderer_) return;
    std::vector<std::uint32_t> painted(l.alpha.size());
    for (std::size_t i = 0; i < painted.size(); ++i) painted[i] = std::uint32_t{l.alpha[i]} << 24 | (colour & 0xffffffu);
    ++labelTextures_;
    l.texture.reset(makeTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, l.width, l.height, painted.data(), l.width * 4));
    if (!l.texture) return;
    SDL_SetTextureBlendMode(l.texture.get(), SDL_BLENDMODE_BLEND);
    l.info = {l.texture.get(), l.width, l.height};
}

void TextRenderer::endFrame() {
    std::erase_if(labels_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [key, l] : labels_) l.used = false;
}

std::size_t TextRenderer::glyphCount() const {
    std::size_t n = 0;
    for (const auto& [key, f] : faces_) n += f.glyphs.size();
    return n;
}

}  // namespace zh
