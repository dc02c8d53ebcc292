/*
 * Models a position compactly for the look-ahead search. The constructor copies the hands and open
 * ends from a Board, and after that each state stands alone. CalculateValidMoves lists what the
 * side to move can lay, and AfterMove or AfterPass returns a changed copy with the turn handed
 * over, so a parent state can be reused for its next move. Pips and fives are kept up to date
 * along the way, ready for an evaluator to read.
 */
#include "match/search/AIBoardState.h"

#include "match/rules/Board.h"

namespace Pipstone {

namespace {

constexpr std::int8_t Narrow(int value)
{
    return static_cast<std::int8_t>(value);
}

} // namespace

AIBoardState::AIBoardState(const Board& board)
    : m_SpinnerID(board.Spinner() ? Narrow(board.Spinner()->ID()) : NoSpinner),
      m_HasBoneyard(!board.Boneyard().empty()), m_DominoMode(board.DominoMode())
{
    const auto seat = [](Side& side, const BoardPlayer& player) {
        side.Pips = GetTotalPips(player.BoneList());
        for (const Bone bone : player.BoneList()) {
            side.Bones.Add(Narrow(bone.ID()));
        }
    };
    seat(m_Sides[Computer], board.CurrentPlayer());
    seat(m_Sides[Human], board.OtherPlayer());
    for (const BoneEnding& ending : board.BoneEndings()) {
        AddEnding(ending.Value, ending.Bone.ID());
    }
}

// AfterPass has already switched the turn in the copy, so the mover is found through this state's
// m_ToMove. Using the copy's would take the bone from the wrong hand.
AIBoardState AIBoardState::AfterMove(SearchMove move) const
{
    const BoneDefinition& bone = BoneCollection::Collection[move.BoneID];
    AIBoardState next = AfterPass();
    Side& mover = next.m_Sides[m_ToMove];
    mover.Bones.Remove(move.BoneID);
    mover.Pips -= bone.TotalValue;
    next.MoveEnding(bone, move.EndValue);

    // Scores before the new double becomes the spinner. Laying 5-5 with a 5 at the other end gives
    // 5 + 5 = 10; with the spinner set first it would count in full, 5 + 10 = 15.
    if (m_DominoMode == DominoMode::AllFives) {
        mover.FivesPoints += next.CalculateEndingsScore();
        // The first double laid with two ends open gains two side ends. That makes four, so later
        // doubles in the branch don't qualify.
        if (bone.IsDouble() && next.m_Endings.size() == 2) {
            next.m_SpinnerID = move.BoneID;
            next.AddEnding(bone.HighValue, bone.ID);
            next.AddEnding(bone.HighValue, bone.ID);
        }
    }
    return next;
}

AIBoardState AIBoardState::AfterPass() const
{
    AIBoardState next = *this;
    next.m_ToMove = m_ToMove == Computer ? Human : Computer;
    return next;
}

AIBoardState::MoveList AIBoardState::CalculateValidMoves() const
{
    // One bit for each open value, so equal ends yield a single move. Ends 6 and 4 set bits 6 and
    // 4. An empty table sets none, which leaves just the Opening move for each bone.
    unsigned openValues = 0;
    for (const Ending ending : m_Endings) {
        openValues |= 1U << ending.Value;
    }
    const auto isOpen = [openValues](int value) { return (openValues & (1U << value)) != 0; };

    MoveList moves;
    for (const std::int8_t id : m_Sides[m_ToMove].Bones) {
        const BoneDefinition& bone = BoneCollection::Collection[id];
        if (m_Endings.empty()) {
            moves.Add({id, SearchMove::Opening});
        }
        if (isOpen(bone.HighValue)) {
            moves.Add({id, Narrow(bone.HighValue)});
        }
        if (!bone.IsDouble() && isOpen(bone.LowValue)) {
            moves.Add({id, Narrow(bone.LowValue)});
        }
    }
    return moves;
}

// No valid move with an empty boneyard gives false, because that is a pass and the search goes on.
bool AIBoardState::NoMoves(const MoveList& validMoves) const
{
    return m_Sides[m_ToMove].Bones.empty() || (validMoves.empty() && m_HasBoneyard);
}

int AIBoardState::CalculateEndingsScore() const
{
    int sum = 0;
    int endsOnSpinner = 0;
    for (const Ending ending : m_Endings) {
        if (ending.BoneID == m_SpinnerID) {
            ++endsOnSpinner;
        } else {
            sum += ending.Value;
        }
    }
    // With three or more ends still on the spinner, its whole value counts once; with fewer it
    // adds nothing. Spinner 5-5 with one arm ending in 0 gives 0 + 10 = 10. NoSpinner matches no
    // bone, so the lookup isn't reached without a spinner.
    if (endsOnSpinner >= 3) {
        sum += BoneCollection::Collection[m_SpinnerID].TotalValue;
    }
    return sum % 5 == 0 ? sum : 0;
}

void AIBoardState::AddEnding(int value, int boneID)
{
    m_Endings.Add({Narrow(value), Narrow(boneID)});
}

void AIBoardState::MoveEnding(const BoneDefinition& bone, int endValue)
{
    if (m_Endings.empty()) {
        AddEnding(bone.HighValue, bone.ID);
        AddEnding(bone.LowValue, bone.ID);
        return;
    }
    // Takes the first end of that value and leaves its equals alone. The value must be open, as it
    // is for moves from CalculateValidMoves.
    Ending* ending = std::ranges::find(m_Endings, endValue, &Ending::Value);
    assert(ending != m_Endings.end());
    *ending = {Narrow(bone.OtherHalf(endValue)), Narrow(bone.ID)};
}

} // namespace Pipstone
