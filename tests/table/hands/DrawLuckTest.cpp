#include "table/hands/DrawLuck.h"

#include "base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Pipstone {
namespace {

struct LuckCase {
    /// The picks before the one that is counted: `F` fitted, `U` was useless and stood, `X` was useless and exchanged.
    std::string_view Before;
    /// The chance that a useless pick after them is exchanged, in 101 draws from 0 to 100.
    int InHundredAndOne;
};

class DrawLuckTest : public testing::TestWithParam<LuckCase> {};

struct Tally {
    int Counted = 0;
    int Exchanged = 0;
};

/// Plays many runs of picks, and counts those that went as `before` says and how often the next useless pick of
/// those was exchanged.
Tally Play(std::string_view before)
{
    constexpr int Rounds = 200000;
    Tally tally;
    for (int round = 0; round < Rounds; ++round) {
        DrawLuck luck;
        const bool wentAsSaid =
            std::ranges::all_of(before, [&](char pick) { return luck.ExchangesPick(pick == 'F') == (pick == 'X'); });
        if (wentAsSaid) {
            ++tally.Counted;
            tally.Exchanged += luck.ExchangesPick(false) ? 1 : 0;
        }
    }
    return tally;
}

TEST_P(DrawLuckTest, AUselessPickIsExchangedAsOftenAsItsPlaceInTheRunSays)
{
    Random::Seed(42);
    const Tally tally = Play(GetParam().Before);
    ASSERT_GT(tally.Counted, 2000);
    const double chance = GetParam().InHundredAndOne / 101.0;
    // Within four standard errors. On the first pick that is under half a percent, so a threshold one off, or a draw
    // that leaves out 100, falls outside.
    const double allowed = 4 * std::sqrt(chance * (1 - chance) / tally.Counted);
    EXPECT_NEAR(static_cast<double>(tally.Exchanged) / tally.Counted, chance, allowed);
}

INSTANTIATE_TEST_SUITE_P(Runs, DrawLuckTest,
                         testing::Values(LuckCase{"", 51}, LuckCase{"U", 61}, LuckCase{"UU", 91}, LuckCase{"UUU", 91},
                                         LuckCase{"UUF", 51}, LuckCase{"UX", 51}, LuckCase{"FUF", 51}));

TEST(DrawLuck, APickThatFitsIsNeverExchanged)
{
    Random::Seed(7);
    DrawLuck luck;
    for (int pick = 0; pick < 1000; ++pick) {
        EXPECT_FALSE(luck.ExchangesPick(true));
    }
}

} // namespace
} // namespace Pipstone
