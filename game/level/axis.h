#pragma once
namespace zh::game {

enum class Axis { x, y };  // a world axis

}  // namespace zh::game
