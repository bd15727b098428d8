/*
 * Checks that Random repeats its sequence for a given seed and that its ranges and sphere samples
 * keep their bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/math/Random.h"

using platform::Random;

namespace {

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.nextU32();
        EXPECT_EQ(x, b.nextU32());
        differs = differs || x != c.nextU32();
    }
    EXPECT_TRUE(differs);
    a.seed(7);
    b.seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, RangesStayInsideTheirBoundsAndReachBothEnds) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, while the float range below may return it.
        const int v = r.Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        seen.insert(v);
        const float f = r.Range(-2.0f, 5.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 5.0f);
        EXPECT_LE(glm::length(r.insideUnitSphere()), 1.0f);
        EXPECT_NEAR(glm::length(r.onUnitSphere()), 1.0f, 1e-5f);
    }
    // 2000 draws over four values make a missing one practically impossible, and the fixed seed
    // keeps the outcome repeatable.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(5, 2), 5);
}

}  // namespace
