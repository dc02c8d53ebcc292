/*
 * Rates the computer's possible moves by looking ahead and scoring the positions reached.
 * ScoreMove makes one root move and lets MinMax answer for the human, with the two goals
 * alternating from ply to ply. The evaluator picked by ForMode supplies Evaluate, which turns a
 * final position into a number. GetBestMove and GetWorstMove then choose among the scored moves.
 */
#include "match/search/BoardEvaluator.h"

#include <limits>

namespace Pipstone {

namespace {

constexpr int Lowest = std::numeric_limits<int>::min();
constexpr int Highest = std::numeric_limits<int>::max();

} // namespace

std::shared_ptr<const BaseBoardEvaluator> BaseBoardEvaluator::ForMode(DominoMode mode, int depth)
{
    if (mode == DominoMode::AllFives) {
        return std::make_shared<FivesEvaluator>(depth);
    }
    return std::make_shared<SimpleEvaluator>(depth);
}

template <BaseBoardEvaluator::Goal MoverGoal>
int BaseBoardEvaluator::MinMax(const AIBoardState& state, int depth, int alpha, int beta,
                               std::int64_t& nodesVisited) const
{
    constexpr bool maximizing = MoverGoal == Goal::Maximize;
    constexpr Goal replyGoal = maximizing ? Goal::Minimize : Goal::Maximize;

    ++nodesVisited;
    // Nodes are counted before this test, so leaves are included in the total.
    if (depth <= 0) {
        return Evaluate(state);
    }
    const AIBoardState::MoveList moves = state.CalculateValidMoves();
    if (state.NoMoves(moves)) {
        return Evaluate(state);
    }
    // A pass uses up a ply like a move does. Without that, two blocked sides would pass to each
    // other endlessly.
    if (moves.empty()) {
        return MinMax<replyGoal>(state.AfterPass(), depth - 1, alpha, beta, nodesVisited);
    }

    // There is at least one move here, so the starting extreme gets replaced by a real value or
    // equalled by it.
    int best = maximizing ? Lowest : Highest;
    for (const SearchMove move : moves) {
        const int value = MinMax<replyGoal>(state.AfterMove(move), depth - 1, alpha, beta, nodesVisited);
        if constexpr (maximizing) {
            best = std::max(best, value);
            alpha = std::max(alpha, value);
        } else {
            best = std::min(best, value);
            beta = std::min(beta, value);
        }
        // Once the bounds cross, the side above already has a better choice elsewhere, so the
        // remaining moves can't change the result. Equal bounds keep searching.
        if (alpha > beta) {
            break;
        }
    }
    return best;
}

ScoredMove BaseBoardEvaluator::ScoreMove(const AIBoardState& root, SearchMove move) const
{
    ScoredMove scored{.Move = move};
    // Each root move gets the full window, so its score is exact and comparable with the others,
    // whichever order they are searched in.
    scored.Eval = MinMax<Goal::Minimize>(root.AfterMove(move), m_Depth, Lowest, Highest, scored.NodesVisited);
    return scored;
}

std::vector<ScoredMove> BaseBoardEvaluator::GetMoves(const AIBoardState& root) const
{
    std::vector<ScoredMove> moves;
    for (const SearchMove move : root.CalculateValidMoves()) {
        moves.push_back(ScoreMove(root, move));
    }
    return moves;
}

std::optional<SearchMove> BaseBoardEvaluator::GetBestMove(std::span<const ScoredMove> moves)
{
    // The empty case is caught first because std::ranges::max needs at least one element.
    return moves.empty() ? std::nullopt : std::optional(std::ranges::max(moves, {}, &ScoredMove::Eval).Move);
}

std::optional<SearchMove> BaseBoardEvaluator::GetWorstMove(std::span<const ScoredMove> moves)
{
    return moves.empty() ? std::nullopt : std::optional(std::ranges::min(moves, {}, &ScoredMove::Eval).Move);
}

int FivesEvaluator::Evaluate(const AIBoardState& state) const
{
    // A fives point weighs as much as two pips. Human 12 pips and 5 points against the computer's
    // 7 and 10 gives 12 - 7 + 2 * (10 - 5) = 15.
    return state.HumanPips() - state.AIPips() + (2 * (state.AIFivesPoints() - state.HumanFivesPoints()));
}

int SimpleEvaluator::Evaluate(const AIBoardState& state) const
{
    // The pip difference has the opposite sign to the fives one: 7 pips against the human's 12
    // gives -5, so a heavier hand of its own rates higher.
    return state.AIPips() - state.HumanPips();
}

} // namespace Pipstone
