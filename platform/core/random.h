#pragma once
// A uniform random number source that tests can seed.
#include <cstdint>
#include <random>

namespace zh {

class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // A float in [min, max]; min when max < min.
    float range(float min, float max) {
        if (!(max > min)) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }

    // A whole number from min to max, both included, each equally likely; min when max < min.
    int wholeNumber(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max)(engine_);
    }

private:
    std::mt19937 engine_;
};

}  // namespace zh
