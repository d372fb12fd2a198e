#pragma once
// Placeholder until the user-interface model lands.
namespace zh {
class Engine;
class Input;
class UiSystem {
public:
    explicit UiSystem(Engine&) {}
    void process(Input&) {}
};
}  // namespace zh
