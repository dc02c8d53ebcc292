#pragma once

#include "match/rules/BoneDefinition.h"
#include "match/rules/FixedList.h"
#include "match/rules/MatchTypes.h"

namespace Pipstone {

class Board;

/// A bone and the value of the end that it is laid on. Ends of equal value are one move to the search.
struct SearchMove {
    static constexpr std::int8_t Opening = -1;

    std::int8_t BoneID = 0;
    std::int8_t EndValue = 0;

    bool operator==(const SearchMove&) const = default;
};

/// One node of the search: both hands and the open ends, small enough to copy for every move. Nobody draws in it.
class AIBoardState {
public:
    /// Four ends of seven bones each.
    using MoveList = FixedList<SearchMove, 28>;

    /// The root, in which the board's current player is the computer.
    explicit AIBoardState(const Board& board);

    AIBoardState AfterMove(SearchMove move) const;
    AIBoardState AfterPass() const;

    /// In the order of the hand, the high half first.
    MoveList CalculateValidMoves() const;
    /// Whether the branch ends here: the player to move is out of bones, or would have to draw.
    bool NoMoves(const MoveList& validMoves) const;
    /// The fives on the ends. Unlike in the rules a double at an end counts one half, which makes the computer gentler.
    int CalculateEndingsScore() const;

    int AIPips() const { return m_Sides[Computer].Pips; }
    int HumanPips() const { return m_Sides[Human].Pips; }
    /// What each side has scored since the root.
    int AIFivesPoints() const { return m_Sides[Computer].FivesPoints; }
    int HumanFivesPoints() const { return m_Sides[Human].FivesPoints; }

private:
    static constexpr std::uint8_t Computer = 0;
    static constexpr std::uint8_t Human = 1;
    static constexpr std::int8_t NoSpinner = -1;

    struct Side {
        FixedList<std::int8_t, BoneCollection::Count> Bones;
        int Pips = 0;
        int FivesPoints = 0;
    };

    struct Ending {
        std::int8_t Value = 0;
        std::int8_t BoneID = 0;
    };

    void AddEnding(int value, int boneID);
    void MoveEnding(const BoneDefinition& bone, int endValue);

    std::array<Side, 2> m_Sides;
    FixedList<Ending, 4> m_Endings;
    std::uint8_t m_ToMove = Computer;
    std::int8_t m_SpinnerID = NoSpinner;
    bool m_HasBoneyard;
    DominoMode m_DominoMode;
};

} // namespace Pipstone
