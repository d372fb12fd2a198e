#pragma once
// The names of the character and flag looks, in the index order the shops and the checkpoint
// flags use. Sprite names are built from them ("character_pirate_walk2", "flag_pumpkin").
#include <array>
#include <string_view>

namespace zh::game {

inline constexpr std::array<std::string_view, 14> characterLooks = {
    "orange", "blue",  "yellow", "red",   "green",    "grey",         "pirate",
    "alien",  "ghost", "mummy",  "werewolf", "frankenstein", "frankenstein_blue", "frankenstein_bluegreen"};

inline constexpr std::array<std::string_view, 10> flagLooks = {
    "red", "blue", "yellow", "orange", "lightblue", "pink", "purple", "rainbow", "pirate", "pumpkin"};

inline constexpr std::string_view flagAfterLook = "green";  // the default flag once reached

}  // namespace zh::game
