// Chooses the seeds of assets/data/seeds.json, which it writes to standard output. It plays each candidate's deal out
// many times in every mode, at random on both sides, and ranks it by how often the holder of the first hand wins.

#include "base/EnumNames.h"
#include "base/Random.h"
#include "match/rules/RoundRules.h"
#include "match/rules/Seeds.h"
#include "match/search/RandomPlay.h"

#include <CLI/CLI.hpp>

#include <set>

namespace Pipstone {

namespace {

constexpr int SeedsPerDifficulty = 120;

struct Options {
    int Candidates = 4000;
    int RoundsPerMode = 150;
};

struct RatedSeed {
    int Seed = 0;
    double WinShare = 0;
};

RatedSeed Rate(int seed, int roundsPerMode)
{
    int wins = 0;
    int rounds = 0;
    for (const DominoMode mode : EnumValues<DominoMode>()) {
        Board dealt({.Seed = seed, .DominoMode = mode, .MaxScore = std::numeric_limits<int>::max()});
        dealt.SetStartingPlayer(FirstRoundStarter(dealt));
        for (int round = 0; round < roundsPerMode; ++round, ++rounds) {
            Board board = dealt;
            while (PlayRandomAction(board)) {
            }
            const RoundScore score = ScoreRound(board, 1);
            wins += score.P1TotalScore > score.P2TotalScore ? 1 : 0;
        }
    }
    return {seed, static_cast<double>(wins) / rounds};
}

/// The easiest first.
std::vector<RatedSeed> RankCandidates(const Options& options)
{
    std::set<int> seeds;
    while (std::ssize(seeds) < options.Candidates) {
        seeds.insert(SeedGenerator::Generate());
    }
    std::vector<RatedSeed> ranking;
    ranking.reserve(seeds.size());
    for (const int seed : seeds) {
        ranking.push_back(Rate(seed, options.RoundsPerMode));
    }
    std::ranges::sort(ranking, {}, [](const RatedSeed& rated) { return std::pair(-rated.WinShare, rated.Seed); });
    return ranking;
}

/// Takes evenly spaced slices of the ranking, from its very top to its very bottom.
SeedVault FillVault(std::span<const RatedSeed> ranking)
{
    SeedVault vault;
    const auto difficulties = EnumValues<SeedDifficulty>();
    for (std::size_t index = 0; index < difficulties.size(); ++index) {
        const std::size_t first = (ranking.size() - SeedsPerDifficulty) * index / (difficulties.size() - 1);
        const auto slice = ranking.subspan(first, SeedsPerDifficulty);
        for (const RatedSeed& rated : slice) {
            vault.SeedDictionary[difficulties[index]].Values.push_back(rated.Seed);
        }
        fmt::print(stderr, "{:<8} wins {:.0f} to {:.0f} % of rounds\n", EnumName(difficulties[index]),
                   slice.back().WinShare * 100, slice.front().WinShare * 100);
    }
    return vault;
}

} // namespace

} // namespace Pipstone

int main(int argc, char** argv)
{
    using namespace Pipstone;

    Options options;
    CLI::App app("Ranks deals by difficulty and writes the seed vault to standard output.");
    app.add_option("--candidates", options.Candidates, "How many seeds to rank")
        ->check(CLI::Range(5 * SeedsPerDifficulty, 50000))
        ->capture_default_str();
    app.add_option("--rounds", options.RoundsPerMode, "How often to play each deal in each mode")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    Random::Seed(1);
    fmt::print("{}\n", ToJson(FillVault(RankCandidates(options))));
}
