/*
 * Pins the number sequence that a seed produces, and checks that the scaled draws and the static
 * stepping functions agree with the raw sequence.
 */
#include <gtest/gtest.h>

#include "simulator/random_generator.hpp"

namespace {

TEST(RandomGenerator, FirstValuesAfterTheRunSeed) {
    sim::RandomGenerator random;
    random.seed(5);
    const int expected[] = {54, 28693, 12255, 24449, 27660};
    for (int value : expected) EXPECT_EQ(random.next_raw(), value);
}

TEST(RandomGenerator, DrawIsTheRawValueOver32768AndReseedingRepeats) {
    sim::RandomGenerator a;
    sim::RandomGenerator b;
    a.seed(5);
    b.seed(5);
    EXPECT_FLOAT_EQ(a.draw(), 54.0f / 32768.0f);
    EXPECT_EQ(b.next_raw(), 54);
    // Both generators have taken one step by now, so they stay level and the scaled values must
    // match exactly.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(a.draw(), sim::RandomGenerator::to_unit(b.next_raw()));
    // The largest raw value still maps below 1.
    EXPECT_EQ(sim::RandomGenerator::to_unit(32767), 32767.0f / 32768.0f);
}

}  // namespace

namespace {

TEST(RandomGenerator, TwoStepsAtOnceAreTwoSingleSteps) {
    using sim::RandomGenerator;
    sim::RandomGenerator random;
    random.seed(RandomGenerator::kRunSeed);
    for (int i = 0; i < 100000; ++i) {
        // Saved before either draw, so that one step and two steps both start from the state the
        // generator itself advances from.
        const std::uint32_t s = random.state();
        const int first = random.next_raw();
        EXPECT_EQ(RandomGenerator::raw_of(RandomGenerator::step(s)), first);
        const int second = random.next_raw();
        ASSERT_EQ(RandomGenerator::step_twice(s), random.state()) << i;
        EXPECT_EQ(RandomGenerator::raw_of(RandomGenerator::step_twice(s)), second);
    }
}

}  // namespace
