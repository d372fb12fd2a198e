/*
 * Turns the numbers chosen in the shops, read from the shared state, into what a level shows. The
 * constructors fill in default sprite names, which describe then offers as fields. A flag follows
 * the before number on each update until a touch sets checkpointReached; from then on only touches
 * change its sprite. The character's number is passed on once, at the start.
 */
#include "game/level/checkpoint_looks.h"

#include <fmt/format.h>

#include <string_view>

#include "game/looks/looks.h"
#include "game/state/shared_values.h"
#include "platform/engine/engine.h"

namespace zh::game {

namespace {

// Position is the flag number: entry n names the field for flagLooks[n], so a reordering would
// bind fields to other flags.
constexpr std::array<std::string_view, 10> flagFieldNames = {
    "FlagBeforeRed",  "FlagBeforeBlue",   "FlagBeforeYellow",  "FlagBeforeOrange", "FlagBeforeLightBlue",
    "FlagBeforePink", "FlagBeforePurple", "FlagBeforeRainbow", "FlagBeforePirate", "FlagBeforePumpkin"};

constexpr std::array<std::string_view, 14> charakterFieldNames = {
    "CharakterOrange", "CharakterBlue",     "CharakterYellow",       "CharakterRed",          "CharakterGreen",
    "CharakterGrey",   "CharakterPirate",   "CharakterAlien",        "CharakterGhost",        "CharakterMumie",
    "CharakterWerwolf", "CharakterFrankenstein", "CharakterFrankenstein2", "CharakterFrankenstein3"};

}  // namespace

CheckpointController::CheckpointController() : FlagAfterGreen(fmt::format("flag_{}", flagAfterLook)) {
    // The member hides the namespace's array of the same name, hence the qualified name on the
    // right.
    for (std::size_t n = 0; n < flagLooks.size(); ++n) flagLooks[n] = fmt::format("flag_{}", game::flagLooks[n]);
}

void CheckpointController::describe(Fields& f) {
    f.field("FlagAfterGreen", FlagAfterGreen);
    for (std::size_t n = 0; n < flagLooks.size(); ++n) f.field(flagFieldNames[n], flagLooks[n]);
    f.field("SpriteIndexBevor", SpriteIndexBevor)
        .field("SpriteIndexAfter", SpriteIndexAfter)
        .field("AudioObject3", AudioObject3)
        .field("checkpointReached", checkpointReached);
}

void CheckpointController::start() {
    flagRenderer_ = gameObject().getRef<SpriteRenderer>();
    if (GameObject* audio = AudioObject3.get()) checkpointSound_ = audio->getRef<SoundSource>();
}

// Compared as floats, never cast: 12, NaN or 1e30 simply name no flag.
const std::string* CheckpointController::look(float index, bool reached) const {
    // Only flag 0 has a separate after-look. Index 2 gives the same sprite before and after the
    // touch, while index 0 changes to FlagAfterGreen.
    for (std::size_t n = 0; n < flagLooks.size(); ++n)
        if (index == static_cast<float>(n)) return reached && n == 0 ? &FlagAfterGreen : &flagLooks[n];
    return nullptr;
}

// A null sprite leaves the present one in place. The comparison spares a string assignment on
// updates where nothing changed.
void CheckpointController::show(const std::string* sprite) {
    SpriteRenderer* renderer = flagRenderer_.get();
    if (sprite && renderer && renderer->sprite != *sprite) renderer->sprite = *sprite;
}

void CheckpointController::update() {
    SpriteIndexBevor = shared.Shop.FlagNumberBevor;
    // Without this test the next update would put the before-look back over the after-look.
    if (!checkpointReached) show(look(SpriteIndexBevor, false));
}

void CheckpointController::onTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    SpriteIndexAfter = shared.ShopFlagAfter.FlagNumberAfter;
    show(look(SpriteIndexAfter, true));
    SoundSource* sound = checkpointSound_.get();
    // Reads checkpointReached before the line below sets it; the other order would silence the
    // first touch too. The sound also needs time to run at normal speed, so it stays silent while
    // the game is stopped or slowed.
    if (sound && !sound->isPlaying() && engine().time().timeScale() == 1 && !checkpointReached) sound->play();
    checkpointReached = true;
}

// Each default is the first idle sprite's name with the look's name set in the middle.
CharakterChanger::CharakterChanger() {
    for (std::size_t n = 0; n < charakters.size(); ++n)
        charakters[n] = fmt::format("character_{}_idle0", characterLooks[n]);
}

void CharakterChanger::describe(Fields& f) {
    f.field("animator", animator).field("CharakterIndex", CharakterIndex);
    for (std::size_t n = 0; n < charakters.size(); ++n) f.field(charakterFieldNames[n], charakters[n]);
}

// The animator keeps its look for an index it has no look for.
void CharakterChanger::start() {
    CharakterIndex = shared.ShopCharakter.CharakterNumber;
    if (Animator* a = animator.get()) a->setInteger("WhatCharakterIsSelected", CharakterIndex);
}

}  // namespace zh::game
