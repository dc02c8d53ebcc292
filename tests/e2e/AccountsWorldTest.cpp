#include "e2e/AccountsWorld.h"

namespace Pipstone {
namespace {

/// Steps of a world that `./test.sh` plays.
constexpr int UsualSteps = 30;

/// The dice take 32 bits, so a larger seed could not be played as itself.
std::uint32_t AskedSeed()
{
    return FromEnvironment<std::uint32_t>("PIPSTONE_WORLD_SEED", 7);
}

int AskedSteps()
{
    return FromEnvironment("PIPSTONE_WORLD_STEPS", UsualSteps, 1);
}

/// A world of random steps.
class RandomAccountsWorld : public AccountsWorld, public testing::WithParamInterface<std::optional<std::uint32_t>> {
protected:
    RandomAccountsWorld() : AccountsWorld(GetParam() ? *GetParam() : AskedSeed()) {}

    const int m_Steps = GetParam() ? UsualSteps : AskedSteps();
};

TEST_P(RandomAccountsWorld, KeepsEveryCoinOnTheAccountThatItWasGivenTo)
{
    Run([this] { Play(m_Steps); });
}

/// Each plays a seed of its own, and the one called Asked plays seed 7 unless the environment asks for another.
INSTANTIATE_TEST_SUITE_P(AccountsWorld, RandomAccountsWorld, testing::Values(std::nullopt, 2, 4, 13, 17, 32),
                         [](const auto& seed) {
                             return seed.param ? fmt::format("Seed{}", *seed.param) : std::string("Asked");
                         });

TEST(AccountsWorldLengthTest, ALengthThatIsNotAPositiveWholeNumberIsAnErrorThatNamesIt)
{
    SoakSetting setting("PIPSTONE_WORLD_STEPS");

    setting.Set("1");
    EXPECT_EQ(AskedSteps(), 1);
    for (const char* steps : {"0", "-3", "many", ""}) {
        setting.Set(steps);
        EXPECT_THAT(AskedSteps, testing::ThrowsMessage<std::invalid_argument>(
                                    testing::HasSubstr(fmt::format(R"(PIPSTONE_WORLD_STEPS is "{}")", steps))));
    }
}

} // namespace
} // namespace Pipstone
