/*
 * Runs the rules of a match on one table. Reset deals, SetStartingPlayer gives the first turn, and
 * ExecuteMove and DrawBone then change the hands, the line and the open ends until ContinueRound
 * passes the turn or reports the end. Moves are matched against m_BoneEndings and All Fives is
 * summed over it. The valid moves are recalculated when a turn starts or a bone is drawn, not by
 * ExecuteMove.
 */
#include "match/rules/Board.h"

#include "base/EnumNames.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "match/rules/Deal.h"

namespace Pipstone {

Board::Board(BoardSetup setup, const TutorialInfo* tutorialInfo)
    : m_DominoMode(setup.DominoMode), m_MaxScore(setup.MaxScore), m_DebugMode(setup.DebugMode),
      m_Players{std::move(setup.Player1), std::move(setup.Player2)}
{
    Log::Info("[Board] _ReversePlayers: {0} Seed: {1}", BoolText(setup.ReversePlayers), setup.Seed);
    OverrideSeed({setup.Seed, setup.ReversePlayers});
    Reset(tutorialInfo);
}

bool Board::HasPlayed(int boneID) const
{
    const auto bone = Bone::FromID(boneID);
    return bone && m_Line.Contains(*bone);
}

std::optional<Bone> Board::FindInDealtBoneyard(int boneID) const
{
    const auto found = std::ranges::find(m_DealtBoneyard, boneID, &Bone::ID);
    return found == m_DealtBoneyard.end() ? std::nullopt : std::optional(*found);
}

std::optional<ValidMove> Board::CanPlayBone(Bone bone, std::span<const BoneEnding> openEnds)
{
    ValidMove move{.Bone = bone};
    std::ranges::copy_if(openEnds, std::back_inserter(move.Endings),
                         [&](const BoneEnding& ending) { return bone.CanConnect(ending.Value); });
    // An empty list of endings has two meanings that must be kept apart: on an empty table the
    // bone may open the line, on any other it does not fit.
    if (move.Endings.empty() && !openEnds.empty()) {
        return std::nullopt;
    }
    return move;
}

bool Board::HasValidMoves(std::span<const Bone> boneList) const
{
    return std::ranges::any_of(m_BoneEndings, [&](const BoneEnding& ending) {
        return std::ranges::any_of(boneList, [&](Bone bone) { return bone.CanConnect(ending.Value); });
    });
}

// An ordinary end counts its open pips, but a double counts both halves: 6:3 with the 3 open and
// 4:4 give 3 + 8 = 11. The spinner is listed once for each open arm, so its ends are only counted
// in the loop and its pips are added once at most.
int Board::CalculateEndingsScore() const
{
    int sum = 0;
    int endsOnSpinner = 0;
    for (const BoneEnding& ending : m_BoneEndings) {
        if (ending.Bone == Spinner()) {
            ++endsOnSpinner;
        } else {
            sum += ending.Bone.IsDouble() ? ending.Bone.TotalValue() : ending.Value;
        }
    }
    // The spinner counts until a second of its arms is covered.
    return endsOnSpinner >= 3 ? sum + Spinner()->TotalValue() : sum;
}

// A move of bone 5 onto value 3 of bone 9 adds "p:0:5:9:3;", where p is the player's number, and a
// draw of bone 5 adds "p:1:5;". Passes are not logged.
std::string Board::LogBoardActions() const
{
    std::string log = fmt::format("{0}:{1}:{2}:{3}:{4};", m_DealtWith.Seed, m_DealtWith.ReversePlayers ? 1 : 0,
                                  static_cast<int>(m_DominoMode), m_Generation, m_Loaded ? 1 : 0);
    for (const Action& action : m_ActionList) {
        log += fmt::format("{0}:{1}:{2}", static_cast<int>(action.Player), static_cast<int>(action.Type),
                           action.Bone.ID());
        if (action.Ending) {
            log += fmt::format(":{}:{}", action.Ending->Bone.ID(), action.Ending->Value);
        }
        log += ';';
    }
    return log;
}

// The current player and valid moves of the last round stay until SetStartingPlayer is called, so
// that call must follow. A debug deal goes before a script, and a script leaves the board in Draw
// mode for later rounds too.
void Board::Reset(const TutorialInfo* tutorialInfo)
{
    m_Line = {};
    m_BoneEndings.clear();
    m_ActionList.clear();
    ++m_Generation;
    m_Key.Seed = OffsetSeed(m_Key.Seed, 1);
    m_DealtWith = m_Key;

    Deal deal;
    if (m_DebugMode) {
        deal = Deal::ForDebugging();
    } else if (tutorialInfo) {
        m_DominoMode = DominoMode::Draw;
        deal = Deal::Scripted(*tutorialInfo);
    } else {
        deal = Deal::Shuffled(m_Key.Seed);
        if (m_Key.ReversePlayers) {
            std::swap(deal.FirstHand, deal.SecondHand);
        }
    }
    PlayerOf(BoardPlayerType::Player1).SetBones(std::move(deal.FirstHand));
    PlayerOf(BoardPlayerType::Player2).SetBones(std::move(deal.SecondHand));
    // Block has no drawing, and the empty boneyard also lets EndRoundAchieved end the round as
    // soon as neither hand fits.
    m_Boneyard = m_DominoMode == DominoMode::Block ? std::vector<Bone>() : std::move(deal.Boneyard);
    m_DealtBoneyard = m_Boneyard;
}

// Steps back by one because Reset steps forward before it deals: for a next seed of 42 the key
// holds 41, and Reset makes it 42 again.
void Board::OverrideSeed(DealKey next)
{
    m_Key = {OffsetSeed(next.Seed, -1), next.ReversePlayers};
}

void Board::SetStartingPlayer(BoardPlayerType startingPlayer)
{
    Log::Info("First player to play: {}", EnumName(startingPlayer));
    m_PreviousStartingPlayer = startingPlayer;
    m_CurrentPlayer = PlayerOf(startingPlayer).PlayerType();
    CalculateValidMoves();
}

int Board::ExecuteMove(Bone newBone, std::optional<BoneEnding> ending)
{
    if (m_Line.Contains(newBone)) {
        return 0;
    }
    // Logged first, so that the report of a move that fails holds that move.
    m_ActionList.push_back({m_CurrentPlayer, Action::Kind::Move, newBone, ending});
    if (ending) {
        Attach(newBone, *ending);
    } else {
        OpenLine(newBone);
    }
    PlayerOf(m_CurrentPlayer).RemoveBone(newBone);

    if (m_DominoMode != DominoMode::AllFives) {
        return 0;
    }
    // This must follow the placing, since OpenLine clears the ends, and come before the scoring.
    // An opening 5:5 then has four ends on the spinner, so the sum is 0 + 10 and the move scores
    // 10.
    if (newBone.IsDouble() && !Spinner()) {
        m_Line.SetSpinner(newBone);
        AddEnding(newBone.HighValue(), newBone);
        AddEnding(newBone.HighValue(), newBone);
    }
    return ScoreFives();
}

void Board::DrawBone(Bone bone)
{
    m_ActionList.push_back({m_CurrentPlayer, Action::Kind::Draw, bone});
    std::erase(m_Boneyard, bone);
    PlayerOf(m_CurrentPlayer).AddBone(bone);
    CalculateValidMoves();
}

void Board::PassTurn()
{
    if (!m_DebugMode) {
        m_CurrentPlayer = OpponentOf(m_CurrentPlayer);
    }
    CalculateValidMoves();
}

// The current player must still be the mover here, so this comes before PassTurn. Asking can
// change the board, because a won match empties both hands.
bool Board::EndRoundAchieved()
{
    if (CurrentPlayer().BoneList().empty()) {
        return true;
    }
    if (!HasValidMoves(CurrentPlayer().BoneList()) && !HasValidMoves(OtherPlayer().BoneList())) {
        return m_Boneyard.empty();
    }
    if (CurrentPlayer().TotalScore() < m_MaxScore) {
        return false;
    }
    // Empty hands tie on pips, so the round adds nothing to a match that a move has won.
    std::ranges::for_each(m_Players, &BoardPlayer::ClearHand);
    return true;
}

bool Board::ContinueRound()
{
    if (EndRoundAchieved() || CurrentPlayer().TotalScore() >= m_MaxScore) {
        return false;
    }
    PassTurn();
    return true;
}

void Board::CalculateValidMoves()
{
    m_ValidMoves.clear();
    for (const Bone bone : CurrentPlayer().BoneList()) {
        if (auto move = CanPlayBone(bone, m_BoneEndings)) {
            m_ValidMoves.push_back(std::move(*move));
        }
    }
}

void Board::Attach(Bone bone, const BoneEnding& ending)
{
    const auto ownEnding = std::ranges::find(m_BoneEndings, ending.ID, &BoneEnding::ID);
    if (ownEnding == m_BoneEndings.end()) {
        throw std::invalid_argument(fmt::format("[Board] There is no open end {}", ending.ID));
    }
    m_Line.AddChildConnection(ending.Bone, bone, ending.Value, m_OnFault);
    ownEnding->SetNewEnding(bone);
}

void Board::OpenLine(Bone bone)
{
    if (!m_BoneEndings.empty() && m_OnFault) {
        std::string endings;
        for (const BoneEnding& ending : m_BoneEndings) {
            endings += fmt::format("({0}) => {1}; ", ending.ID, ending.ToString());
        }
        m_OnFault({.Message = "[BoardExecute] Got a null ending",
                   .Keys = {{"Move", std::to_string(bone.ID())}, {"Endings", endings}}});
    }
    m_Line.SetStartBone(bone);
    m_BoneEndings.clear();
    AddEnding(bone.HighValue(), bone);
    AddEnding(bone.LowValue(), bone);
}

// Ends are replaced in place or cleared together, not erased singly, so the size gives an unused
// ID: 1 and 2 for the opening bone, then 3 and 4 if it is the spinner.
void Board::AddEnding(int value, Bone bone)
{
    m_BoneEndings.push_back({.ID = static_cast<int>(m_BoneEndings.size()) + 1, .Value = value, .Bone = bone});
}

int Board::ScoreFives()
{
    const int sum = CalculateEndingsScore();
    const int points = sum % 5 == 0 ? sum : 0;
    PlayerOf(m_CurrentPlayer).IncrementRoundScore(points);
    return points;
}

} // namespace Pipstone
