#pragma once
// The game's sounds, synthesised from code at start-up, so the game needs no sound files.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zh {

// Every synthesised clip: "walk", "jump", "wind", "die", "coin", "checkpoint", "win", "click",
// "music". Made once per process and shared, because they never change.
const std::vector<std::shared_ptr<const AudioClip>>& synthesisedClips();

}  // namespace zh
