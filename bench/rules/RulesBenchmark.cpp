/*
 * Times the move search and the laying out of full tables, for several game modes, on input made
 * by random play from fixed seeds. `PlayedPositions` and `FullTables` build that input as an
 * argument to `TimeEach`, so before the timed loop starts. `TimeEach` then runs the work on every
 * item in each iteration and reports the median and the 99th percentile of the single calls.
 */
#include "base/Random.h"
#include "match/rules/RoundRules.h"
#include "match/search/BoardEvaluator.h"
#include "match/search/RandomPlay.h"
#include "table/layout/BasePositionSolver.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace Pipstone {

namespace {

constexpr std::size_t PositionCount = 10000;
constexpr std::size_t FullTableCount = 200;
constexpr int DeepestSearch = 8;

Board StartRound(DominoMode mode, int seed)
{
    Board board({.Seed = seed, .DominoMode = mode, .MaxScore = 1000});
    board.SetStartingPlayer(FirstRoundStarter(board));
    return board;
}

/// The turns of random rounds in which there is a move to make.
std::vector<AIBoardState> PlayedPositions(DominoMode mode)
{
    // Seeding again here gives each benchmark the same random play, whichever ones ran before it.
    Random::Seed(1);
    std::vector<AIBoardState> positions;
    // The count is checked only between rounds, so the last round is played out and the result may
    // hold somewhat more than `PositionCount`.
    for (int seed = 0; positions.size() < PositionCount; ++seed) {
        Board board = StartRound(mode, seed);
        do {
            if (!board.ValidMoves().empty()) {
                positions.emplace_back(board);
            }
        } while (PlayRandomAction(board));
    }
    return positions;
}

/// Lines of all 28 bones. No round gets that far, so play goes on after a hand is empty.
std::vector<LineOfPlay> FullTables(DominoMode mode)
{
    Random::Seed(1);
    std::vector<LineOfPlay> lines;
    for (int seed = 0; lines.size() < FullTableCount; ++seed) {
        Board board = StartRound(mode, seed);
        // The fixed number of actions ends the loop even when neither side can play any more.
        // Rounds that stall before every bone is down are dropped below, and the next seed is
        // tried.
        for (int action = 0; action < 100; ++action) {
            if (!PlayRandomAction(board)) {
                board.PassTurn();
            }
        }
        if (board.Line().Count() == BoneCollection::Count) {
            lines.push_back(board.Line());
        }
    }
    return lines;
}

/// Runs `work` on each item, and reports how long the slow ones take.
template <class Item, class Work>
void TimeEach(benchmark::State& state, const std::vector<Item>& items, Work work)
{
    std::vector<double> microseconds;
    for ([[maybe_unused]] auto iteration : state) {
        for (const Item& item : items) {
            const auto start = std::chrono::steady_clock::now();
            work(item);
            const std::chrono::duration<double, std::micro> taken = std::chrono::steady_clock::now() - start;
            microseconds.push_back(taken.count());
        }
    }
    std::ranges::sort(microseconds);
    // The indexes need at least one sample. One iteration over 200 tables gives 200 samples, so
    // the median is at index 100 and the 99th percentile at 198.
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
}

/// The label holds the node count, which a refactoring of the search must not change.
void Search(benchmark::State& state, DominoMode mode)
{
    const auto evaluator = BaseBoardEvaluator::ForMode(mode, DeepestSearch);
    std::int64_t nodes = 0;
    TimeEach(state, PlayedPositions(mode), [&](const AIBoardState& position) {
        for (const ScoredMove& move : evaluator->GetMoves(position)) {
            nodes += move.NodesVisited;
        }
    });
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    // `nodes` adds up over all iterations, so dividing by their number gives the nodes of one run
    // through the positions, which does not depend on how many iterations the library chose.
    state.SetLabel(std::to_string(nodes / state.iterations()) + " nodes");
}

void LayOutFullTable(benchmark::State& state, DominoMode mode)
{
    const auto solver = BasePositionSolver::ForMode(mode, 2);
    TimeEach(state, FullTables(mode), [&](const LineOfPlay& line) {
        benchmark::DoNotOptimize(solver->CalculatePositions(line, StartingBone::AtOrigin(*line.StartBone(), 0.9F)));
    });
}

BENCHMARK_CAPTURE(Search, Draw, DominoMode::Draw)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Block, DominoMode::Block)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, AllFives, DominoMode::AllFives)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOutFullTable, Snake, DominoMode::Draw)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOutFullTable, Spiral, DominoMode::AllFives)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace Pipstone
