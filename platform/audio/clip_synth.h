#pragma once
// The game's sounds, synthesised from code, so the game needs no sound files. Each is a row of a
// recipe table (name, length, maker, level): a new sound is one more row.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zh {

// The names of the synthesised clips: "walk", "jump", "wind", "die", "coin", "checkpoint", "win",
// "click", "music".
const std::vector<std::string>& synthesisedClipNames();
// The length of a synthesised clip in samples, known without making it; 0 for an unknown name.
std::size_t synthesisedClipSamples(std::string_view name);
// One synthesised clip, made on first request and then shared by the whole process, because it
// never changes (safe to call from any thread); nullptr for a name that is not synthesised.
std::shared_ptr<const AudioClip> synthesisedClip(std::string_view name);

}  // namespace zh
