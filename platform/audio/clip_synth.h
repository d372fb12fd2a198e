#pragma once
// The game's sounds, synthesised from code at start-up, so the game needs no sound files.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zh {

// The names of the synthesised clips: "walk", "jump", "wind", "die", "coin", "checkpoint", "win",
// "click", "music".
const std::vector<std::string>& synthesisedClipNames();
// One synthesised clip, made on first request and then shared by the whole process, because it
// never changes; nullptr for a name that is not synthesised.
std::shared_ptr<const AudioClip> synthesisedClip(std::string_view name);

}  // namespace zh
