#pragma once
// The simulator's random generator: one linear congruential sequence per run,
// seeded with 5, so that a run is reproducible byte for byte.
#include <cstdint>

namespace sim {

class RandomGenerator {
public:
    static constexpr std::uint32_t kRunSeed = 5;
    static constexpr int kSteps = 32768;  // raw values 0 .. 32767

    void seed(std::uint32_t value) { state_ = value; }

    // The next raw value, 0 to 32767.
    int next_raw() {
        state_ = state_ * 214013u + 2531011u;  // modulo 2^32 by unsigned wrap-around
        return static_cast<int>((state_ >> 16) & 32767u);
    }
    // The next draw in [0, 32767/32768].
    float draw() { return to_unit(next_raw()); }

    static float to_unit(int raw) { return static_cast<float>(raw) / 32768.0f; }

private:
    std::uint32_t state_ = kRunSeed;
};

}  // namespace sim
