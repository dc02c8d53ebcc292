/*
 * Hands out the numbers that deals are made from, fresh from the random source or out of the
 * current vault's lists. Load reads a vault, Initialize copies it into the PerRun slot, and the
 * static getters look there through SeedsOf.
 */
#include "match/rules/Seeds.h"

#include "base/Folders.h"
#include "base/PerRun.h"
#include "base/Random.h"
#include "match/rules/Deal.h"

#include <span>

namespace Pipstone {

namespace {

constexpr int SeedStep = 137;
constexpr int HighestSeed = 99999;

// The span points into the shared vault, so use it before Initialize replaces that vault.
std::span<const int> SeedsOf(SeedDifficulty difficulty)
{
    const SeedContainer* container = PerRun<SeedVault>().SeedDictionary.Find(difficulty);
    return container ? std::span(container->Values) : std::span<const int>();
}

} // namespace

int SeedGenerator::Generate()
{
    return Random::Range(0, HighestSeed + 1);
}

int SeedGenerator::Generate(int previousSeed)
{
    return OffsetSeed(previousSeed, SeedStep) % HighestSeed;
}

SeedVault SeedVault::Load()
{
    return ReadJsonAsset<SeedVault>("data/seeds.json");
}

void SeedVault::Initialize() const
{
    PerRun<SeedVault>() = *this;
}

// With three seeds, index 4 gives 4 % 3 = 1, the second seed. A negative index would leave a
// negative remainder, so it takes a fresh seed.
int SeedVault::GetMatchIntroSeed(int index)
{
    const auto seeds = SeedsOf(SeedDifficulty::VeryEasy);
    return seeds.empty() || index < 0 ? SeedGenerator::Generate() : seeds[index % std::ssize(seeds)];
}

int SeedVault::GetRandomDifficultySeed(SeedDifficulty seedDifficulty)
{
    const auto seeds = SeedsOf(seedDifficulty);
    return seeds.empty() ? SeedGenerator::Generate() : Random::Pick(seeds);
}

} // namespace Pipstone
