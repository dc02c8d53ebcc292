#pragma once

#include "match/search/AIBoardState.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Pipstone {

/// A move of the root with what the search found below it.
struct ScoredMove {
    SearchMove Move;
    /// Larger is better for the computer.
    int Eval = 0;
    std::int64_t NodesVisited = 0;
};

/// A depth-limited minimax search with alpha-beta pruning. It never changes, so threads can share one.
class BaseBoardEvaluator {
public:
    /// `depth` counts the plies below each move of the root. An odd one is rounded up.
    explicit BaseBoardEvaluator(int depth) : m_Depth(depth + (depth % 2)) {}
    virtual ~BaseBoardEvaluator() = default;

    /// The evaluator that suits the mode.
    static std::shared_ptr<const BaseBoardEvaluator> ForMode(DominoMode mode, int depth);

    /// Searches one move of the root. It shares nothing with the others, so each can be a job of its own.
    ScoredMove ScoreMove(const AIBoardState& root, SearchMove move) const;
    /// Searches every move of the root in order, on the calling thread.
    std::vector<ScoredMove> GetMoves(const AIBoardState& root) const;

    /// Among equal scores the first wins. Nothing when there are no moves.
    static std::optional<SearchMove> GetBestMove(std::span<const ScoredMove> moves);
    static std::optional<SearchMove> GetWorstMove(std::span<const ScoredMove> moves);

private:
    enum class Goal { Maximize, Minimize };

    virtual int Evaluate(const AIBoardState& state) const = 0;

    template <Goal MoverGoal>
    int MinMax(const AIBoardState& state, int depth, int alpha, int beta, std::int64_t& nodesVisited) const;

    int m_Depth;
};

/// Plays All Fives for points, and then for a light hand.
class FivesEvaluator final : public BaseBoardEvaluator {
public:
    using BaseBoardEvaluator::BaseBoardEvaluator;

private:
    int Evaluate(const AIBoardState& state) const override;
};

/// Plays Draw and Block. It prefers to hold on to its pips, which keeps the computer easy to beat.
class SimpleEvaluator final : public BaseBoardEvaluator {
public:
    using BaseBoardEvaluator::BaseBoardEvaluator;

private:
    int Evaluate(const AIBoardState& state) const override;
};

} // namespace Pipstone
