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
        state_ = step(state_);
        return raw_of(state_);
    }
    // The next draw in [0, 32767/32768].
    float draw() { return to_unit(next_raw()); }

    static float to_unit(int raw) { return static_cast<float>(raw) / 32768.0f; }

    // The sequence by its states, for loops that keep the state in a register
    // and take two steps at once (the second does not wait for the first).
    std::uint32_t state() const { return state_; }
    static constexpr std::uint32_t step(std::uint32_t s) { return s * kMultiplier + kIncrement; }  // modulo 2^32
    static constexpr std::uint32_t step_twice(std::uint32_t s) {
        return s * (kMultiplier * kMultiplier) + (kMultiplier + 1u) * kIncrement;
    }
    static constexpr int raw_of(std::uint32_t s) { return static_cast<int>((s >> 16) & 32767u); }

private:
    static constexpr std::uint32_t kMultiplier = 214013u;
    static constexpr std::uint32_t kIncrement = 2531011u;
    std::uint32_t state_ = kRunSeed;
};

}  // namespace sim
