#pragma once
// Placeholder until the audio layer lands.
namespace zh {
class AudioSystem {
public:
    explicit AudioSystem(bool /*openDevice*/) {}
    void update(float /*realSeconds*/) {}
};
}  // namespace zh
