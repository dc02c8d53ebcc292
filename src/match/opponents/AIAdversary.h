#pragma once

#include "match/opponents/BaseAdversary.h"
#include "match/search/BoardEvaluator.h"
#include "match/search/RandomPlay.h"

namespace Pipstone {

/// What the computer opponents share: the search, and the ways of playing without it.
class AIAdversary : public BaseAdversary {
public:
    /// In a new player's intro matches the computer often plays at random.
    enum class Manner { Normal, Intro };

    void Initialize(std::shared_ptr<const Board> board) override;

protected:
    /// How many plies are searched below each move.
    struct SearchDepths {
        int Draw;
        int Block;
        int AllFives;
    };

    static constexpr Milliseconds TurnPause{500};

    AIAdversary(SearchDepths depths, Manner manner) : m_Depths(depths), m_Manner(manner) {}

    /// The bone that the search prefers, on any end that it fits. There must be a valid move.
    Task<ChosenMove> GetBestMove() const;
    /// Whether this move of an intro match is to be a random one.
    bool RollIntroChance() const;

    void Play(const ChosenMove& move);
    void DrawOrPass();

private:
    bool RollAgileMode() const;
    Task<std::vector<ScoredMove>> GetMoves() const;

    SearchDepths m_Depths;
    Manner m_Manner;
    std::shared_ptr<const BaseBoardEvaluator> m_Evaluator;
};

} // namespace Pipstone
