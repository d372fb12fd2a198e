#pragma once
// Text labels with SDL2_ttf and the DejaVu fonts. Each glyph is rendered once per font size and
// kept; a label is composed from its glyphs once until its text, size or wrap width changes, and
// its coverage (the alpha of white text) is kept beside a texture in its colour. A software renderer blends a picture in its own
// colours several times faster than one it must tint, so a colour change makes a new texture from
// the kept coverage (no glyph work) and the label is drawn untinted.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/sdl_handles.h"

namespace zh {

class MappedFile;  // platform/core/small_file.h

// What label() is asked for one label, gathered ahead by prepare().
struct LabelRequest {
    const void* widget = nullptr;
    int part = 0;
    ObjectId owner;
    std::string_view text;
    int pixelSize = 0;
    bool bold = false;
    int wrapWidth = 0;
};

struct LabelTexture {
    SDL_Texture* texture = nullptr;  // the glyphs in the label's colour; null for blank text
    int width = 0;                   // pixels
    int height = 0;                  // pixels
};

class TextRenderer {
public:
    // Uses DejaVuSans.ttf and DejaVuSans-Bold.ttf from `fontDirectory`, read when first needed.
    TextRenderer(SDL_Renderer* renderer, std::string fontDirectory);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    bool ready() const { return ready_; }  // the fonts were found (and could be read, once tried)

    // The label of one text widget, or of one `part` of it (a dropdown's options); `owner` tells
    // a new widget at a reused address apart. Lines break at spaces to fit `wrapWidth` pixels
    // (0: only at line feeds). The texture carries `colour`'s red, green and blue; its alpha is
    // left to the drawing.
    const LabelTexture* label(const void* widget, int part, ObjectId owner, std::string_view text, int pixelSize,
                              bool bold, int wrapWidth, Color colour = {});
    // Composes ahead, side by side, the labels of a frame that label() would compose, when they
    // need fonts of several sizes not opened yet (the first frame of a screen): glyphs are rendered
    // once per size, so each size is one helper's work and the frame waits for the slowest size.
    // Otherwise it leaves the labels to label().
    void prepare(const std::vector<LabelRequest>& requests);
    // Takes over the faces and labels `ahead` composed (on another thread, before this renderer
    // was asked for them: the first screen's labels while the window opens); label() then only
    // paints them. Both must use the same fonts; `ahead` keeps what this one has already.
    void adopt(TextRenderer& ahead);
    void endFrame();  // forgets the labels no widget asked for since the last call

    // Composes text into an RGBA surface (the label without uploading it); for tests and tools.
    sdl::Surface render(std::string_view text, int pixelSize, bool bold, int wrapWidth);
    std::size_t glyphCount() const;   // glyphs rendered and kept, over all sizes
    std::size_t labelRenders() const { return labelRenders_; }  // labels composed so far
    std::size_t labelTextures() const { return labelTextures_; }  // label textures made (a new colour too)

private:
    struct Glyph {
        sdl::Surface surface;  // may be null for a blank glyph such as a space
        int minX = 0, maxY = 0, advance = 0;
    };
    struct Face {
        std::shared_ptr<const MappedFile> file;  // the font file the face reads; outlives it
        sdl::Font font;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    struct Label {
        ObjectId owner;
        std::string text;
        int pixelSize = 0, wrapWidth = 0;
        bool bold = false;
        bool used = false;
        std::vector<std::uint8_t> alpha;  // as composed, a byte per pixel; empty for blank text
        int width = 0, height = 0;
        std::uint32_t colour = 0;        // 0xRRGGBB the texture carries
        sdl::Texture texture;
        LabelTexture info;
    };
    std::string fontFile(bool bold) const;
    bool readFonts();  // unless read already; false without fonts
    Face* face(int pixelSize, bool bold);
    void openFace(Face& face, int pixelSize, bool bold);  // opens its font unless it is open
    const Glyph& glyph(Face& face, char32_t code);
    std::vector<std::u32string> layout(Face& face, std::string_view text, int wrapWidth);
    int lineWidth(Face& face, const std::u32string& line);
    // Whether the label holds other words, size or wrap than asked; if so it takes the new ones.
    static bool takeRequest(Label& label, const LabelRequest& request);
    void compose(Label& label);  // counts it, then composeGlyphs
    void composeGlyphs(Label& label);
    void paint(Label& label, std::uint32_t colour);  // the texture from the kept coverage

    SDL_Renderer* renderer_;
    std::string fontDirectory_;
    std::shared_ptr<const MappedFile> fonts_[2];  // the regular and the bold font file
    bool ready_ = false;
    std::map<std::pair<int, bool>, Face> faces_;
    std::map<std::pair<const void*, int>, Label> labels_;
    std::size_t labelRenders_ = 0;
    std::size_t labelTextures_ = 0;
};

}  // namespace zh
