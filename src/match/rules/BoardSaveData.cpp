/*
 * Turns a board into plain bone IDs and back. SetData flattens the hands, the boneyard and up to
 * four chains that start at the start bone. The Board constructor lays those chains again through
 * Attach, which rebuilds the links and the open ends. Saved values that do not hold together throw
 * std::invalid_argument on the way.
 */
#include "match/rules/BoardSaveData.h"

#include "base/Json.h"
#include "match/rules/Board.h"

namespace Pipstone {

namespace {

void Require(bool condition, const char* problem)
{
    if (!condition) {
        throw std::invalid_argument(problem);
    }
}

Bone SavedBone(int id)
{
    const auto bone = Bone::FromID(id);
    Require(bone.has_value(), "A saved bone does not exist");
    return *bone;
}

std::vector<Bone> SavedBones(const std::vector<int>& ids)
{
    std::vector<Bone> bones(ids.size());
    std::ranges::transform(ids, bones.begin(), SavedBone);
    return bones;
}

// Anything but Player1 counts as Player2, as in Board::IndexOf, so a saved None still gives a
// player who can take the turn.
BoardPlayerType SavedPlayer(BoardPlayerType player)
{
    return player == BoardPlayerType::Player1 ? player : BoardPlayerType::Player2;
}

std::vector<BoneConnectionData> GetConnectionList(const LineOfPlay& line, BoneConnectionType side)
{
    std::vector<BoneConnectionData> list;
    // The start bone must exist, which SetData makes sure of by returning early on an empty table.
    if (const auto first = line.ConnectionAt(*line.StartBone(), side)) {
        for (const BoneConnection& link : line.Chain(*first)) {
            list.push_back({.Value = link.Value,
                            .ParentID = link.Parent.ID(),
                            .ChildID = link.Child.ID(),
                            .ParentConnectionType = static_cast<int>(link.ParentConnectionType),
                            .ChildConnectionType = static_cast<int>(link.ChildConnectionType)});
        }
    }
    return list;
}

// Must run after RestoreLine, since the hands and the boneyard are compared with the line as well
// as with each other. Bone 5 in both a hand and the boneyard fails when it is met the second time.
// Only the first player's played bones are saved, so only those are compared with the table.
void RequireEachBoneOnce(const Board& board)
{
    std::bitset<BoneCollection::Count> seen;
    for (const auto* bones : {&board.Player1().BoneList(), &board.Player2().BoneList(), &board.Boneyard()}) {
        for (const Bone bone : *bones) {
            Require(!seen.test(bone.ID()) && !board.Line().Contains(bone), "A saved bone is in two places");
            seen.set(bone.ID());
        }
    }
    const auto& played = board.Player1().PlayedBones();
    for (const Bone bone : played) {
        Require(board.Line().Contains(bone) && std::ranges::count(played, bone) == 1,
                "The saved played bones are not those on the table");
    }
}

} // namespace

void BoneConnectionData::Describe(JsonArchive& json)
{
    json.Field("Value", Value);
    json.Field("ParentID", ParentID);
    json.Field("ChildID", ChildID);
    json.Field("ParentConnectionType", ParentConnectionType);
    json.Field("ChildConnectionType", ChildConnectionType);
}

void BoardSaveData::Describe(JsonArchive& json)
{
    json.Field("P1Bones", P1Bones);
    json.Field("P1PlayedBones", P1PlayedBones);
    json.Field("P2Bones", P2Bones);
    json.Field("Boneyard", Boneyard);
    json.Field("TopConnections", TopConnections);
    json.Field("LeftConnections", LeftConnections);
    json.Field("RightConnections", RightConnections);
    json.Field("BottomConnections", BottomConnections);
    json.Field("SpinnerID", SpinnerID);
    json.Field("StartBoneID", StartBoneID);
    json.Field("CurrentPlayer", CurrentPlayer);
    json.Field("PreviousStartingPlayer", PreviousStartingPlayer);
}

void BoardSaveData::SetData(const Board& board)
{
    *this = {.P1Bones = BoneIDs(board.Player1().BoneDictionary()),
             .P1PlayedBones = BoneIDs(board.Player1().PlayedBones()),
             .P2Bones = BoneIDs(board.Player2().BoneDictionary()),
             .Boneyard = BoneIDs(board.Boneyard()),
             .PreviousStartingPlayer = board.PreviousStartingPlayer()};
    // Before the first move the turn and the line keep their defaults, and loading then gives the
    // turn to the starting player.
    if (!board.StartBone()) {
        return;
    }
    StartBoneID = board.StartBone()->ID();
    SpinnerID = board.Spinner() ? StartBoneID : NoBone;
    CurrentPlayer = board.CurrentPlayer().PlayerType();
    TopConnections = GetConnectionList(board.Line(), BoneConnectionType::Top);
    LeftConnections = GetConnectionList(board.Line(), BoneConnectionType::Left);
    RightConnections = GetConnectionList(board.Line(), BoneConnectionType::Right);
    BottomConnections = GetConnectionList(board.Line(), BoneConnectionType::Bottom);
}

// The initializers rely on the order in which the members are declared: m_DealtWith copies m_Key,
// and m_PreviousStartingPlayer copies m_CurrentPlayer. The seed goes in without the step back of
// OverrideSeed, so the next Reset deals the one after it.
Board::Board(BoardSetup setup, const BoardSaveData& snapshot)
    : m_Key{.Seed = setup.Seed}, m_DealtWith(m_Key), m_DominoMode(setup.DominoMode), m_MaxScore(setup.MaxScore),
      m_DebugMode(setup.DebugMode), m_Players{std::move(setup.Player1), std::move(setup.Player2)},
      m_CurrentPlayer(SavedPlayer(snapshot.PreviousStartingPlayer)), m_PreviousStartingPlayer(m_CurrentPlayer),
      m_Boneyard(SavedBones(snapshot.Boneyard)), m_Loaded(true)
{
    PlayerOf(BoardPlayerType::Player1).SetBones(SavedBones(snapshot.P1Bones), SavedBones(snapshot.P1PlayedBones));
    PlayerOf(BoardPlayerType::Player2).SetBones(SavedBones(snapshot.P2Bones));
    if (snapshot.StartBoneID != BoardSaveData::NoBone) {
        m_CurrentPlayer = SavedPlayer(snapshot.CurrentPlayer);
        RestoreLine(snapshot);
    }
    RequireEachBoneOnce(*this);
    CalculateValidMoves();
}

// The free sides are the pips of the start bone that no chain has taken. For 6:3 they begin as 6
// and 3; a chain whose first value is 3 takes the 3, and the 6 is left as an open end. A spinner
// 5:5 has four sides of 5.
void Board::RestoreLine(const BoardSaveData& snapshot)
{
    const Bone start = SavedBone(snapshot.StartBoneID);
    m_Line.SetStartBone(start);
    std::vector<int> freeSides{start.HighValue(), start.LowValue()};
    if (snapshot.SpinnerID != BoardSaveData::NoBone) {
        Require(m_DominoMode == DominoMode::AllFives && start.IsDouble() && snapshot.SpinnerID == start.ID(),
                "The saved spinner cannot be one");
        m_Line.SetSpinner(start);
        freeSides.resize(4, start.HighValue());
    }

    for (const auto* chain : {&snapshot.TopConnections, &snapshot.BottomConnections, &snapshot.LeftConnections,
                              &snapshot.RightConnections}) {
        if (chain->empty()) {
            continue;
        }
        const auto side = std::ranges::find(freeSides, chain->front().Value);
        Require(side != freeSides.end(), "A saved chain does not fit the start bone");
        // The value is read before the erase, which invalidates the iterator. This end begins on
        // the start bone, and each Attach moves it outward.
        AddEnding(*side, start);
        freeSides.erase(side);

        for (const BoneConnectionData& link : *chain) {
            // The chain's own end is the last one, as no other is added until the chain is done.
            // With 3 open, a child 3:1 leaves 1 open, so the next link must have the value 1. The
            // saved parent is not read, because it follows from this end.
            const BoneEnding ending = m_BoneEndings.back();
            const Bone child = SavedBone(link.ChildID);
            Require(link.Value == ending.Value && child.CanConnect(link.Value) && !m_Line.Contains(child),
                    "A saved chain does not connect");
            Attach(child, ending);
        }
    }
    for (const int value : freeSides) {
        AddEnding(value, start);
    }
}

} // namespace Pipstone
