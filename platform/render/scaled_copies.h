#pragma once
// Pictures kept at the exact pixel size they are shown at. Scaling is the dearest thing a
// software renderer does; a sprite shown at the same size frame after frame (a backdrop, ground
// tiles, coins) is scaled once into a copy that is then drawn pixel for pixel. A copy is made only
// for a size asked for in two frames running, a frame makes no more than about a screenful of
// copies, and a copy goes once a frame passes without it (one up to 256x256 after a second).
#include <cstdint>
#include <functional>
#include <tuple>
#include <unordered_map>

#include "platform/render/sdl_handles.h"

namespace zh {

class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer);
    // A copy of `texture` at width × height pixels, or nullptr (draw the original scaled) when the
    // size is new, the renderer cannot draw into textures, or the copies would take too much memory.
    SDL_Texture* get(SDL_Texture* texture, int width, int height);
    // The copy get() would give now if it exists already; asks for nothing new. A copy found is
    // kept as in use this frame: a drawing left standing on the screen still shows it.
    SDL_Texture* find(SDL_Texture* texture, int width, int height);
    void endFrame();  // drops copies and requests no longer used
    std::size_t count() const { return copies_.size(); }
    std::size_t made() const { return made_; }  // copies made so far
    // Copies asked for since the last endFrame() that are still to be made (new sizes, or over
    // the frame's budget); a frame drawn with such a picture scaled looks unlike the next ones.
    std::size_t deferred() const { return deferred_; }
    void clear() {  // when the originals are replaced
        copies_.clear();
        bytes_ = 0;
    }

private:
    struct Copy {
        sdl::Texture texture;  // null when it could not be made or the picture is resizing
        int idle = 0;  // frames ended since it was last asked for
        bool refused = false;  // making it failed (memory, size): not tried again
    };
    SDL_Texture* make(SDL_Texture* original, int width, int height);
    // Scaled from the original's own pixels (direct_drawing.h), readable in turn; nullptr where
    // the original cannot be read.
    SDL_Texture* stretch(SDL_Texture* original, int width, int height);
    SDL_Renderer* renderer_;
    bool targets_ = false;
    bool readable_ = false;  // textures' pixels can be read, so copies are scaled from them
    std::size_t bytes_ = 0;
    std::size_t made_ = 0;
    std::size_t deferred_ = 0;
    // Looked up several times for each drawing of a frame.
    struct KeyHash {
        std::size_t operator()(const std::tuple<SDL_Texture*, int, int>& k) const {
            auto [texture, width, height] = k;
            return std::hash<const void*>{}(texture) ^ (static_cast<std::size_t>(width) * 0x9e3779b1u) ^
                   (static_cast<std::size_t>(height) << 20);
        }
    };
    std::unordered_map<std::tuple<SDL_Texture*, int, int>, Copy, KeyHash> copies_;
    static const std::size_t pixelsPerFrame;
    std::size_t budget_ = pixelsPerFrame;  // pixels of copies this frame may still make
};

}  // namespace zh
