#pragma once

#include "match/rules/BoardPlayer.h"
#include "match/rules/LineOfPlay.h"

namespace Pipstone {

struct BoardSaveData;
class TutorialInfo;

/// Which bones a round deals to whom.
struct DealKey {
    int Seed = 0;
    /// The first hand goes to `Player2`, as it does on the device of a room's second player.
    bool ReversePlayers = false;
};

/// What a board is made with.
struct BoardSetup {
    int Seed = 0;
    bool ReversePlayers = false;
    Pipstone::DominoMode DominoMode = DominoMode::Draw;
    int MaxScore = 100;
    /// Deals two fixed bones each, and never passes the turn.
    bool DebugMode = false;
    BoardPlayer Player1{BoardPlayerType::Player1};
    BoardPlayer Player2{BoardPlayerType::Player2};
};

/// The table of one match: both players, the boneyard and the line of play, with the rules of a turn.
class Board {
public:
    /// Deals the first round from the seed, or from the script. `SetStartingPlayer` then begins it.
    explicit Board(BoardSetup setup, const TutorialInfo* tutorialInfo = nullptr);
    /// Rebuilds a round in progress. Throws `std::invalid_argument` unless the snapshot is a table that play can reach.
    Board(BoardSetup setup, const BoardSaveData& snapshot);

    /// One less than the seed of the next deal: this round's, unless `OverrideSeed` has changed it.
    int Seed() const { return m_Key.Seed; }
    bool ReversePlayers() const { return m_Key.ReversePlayers; }
    /// What really dealt the round on the table.
    DealKey DealtWith() const { return m_DealtWith; }
    Pipstone::DominoMode DominoMode() const { return m_DominoMode; }
    int MaxScore() const { return m_MaxScore; }

    const BoardPlayer& PlayerOf(BoardPlayerType type) const { return m_Players[IndexOf(type)]; }
    BoardPlayer& PlayerOf(BoardPlayerType type) { return m_Players[IndexOf(type)]; }
    const BoardPlayer& Player1() const { return PlayerOf(BoardPlayerType::Player1); }
    const BoardPlayer& Player2() const { return PlayerOf(BoardPlayerType::Player2); }
    const BoardPlayer& CurrentPlayer() const { return PlayerOf(m_CurrentPlayer); }
    const BoardPlayer& OtherPlayer() const { return PlayerOf(OpponentOf(m_CurrentPlayer)); }
    bool IsTurnOf(BoardPlayerType type) const { return m_CurrentPlayer == type; }
    /// Who started this round.
    BoardPlayerType PreviousStartingPlayer() const { return m_PreviousStartingPlayer; }

    const LineOfPlay& Line() const { return m_Line; }
    std::optional<Bone> StartBone() const { return m_Line.StartBone(); }
    std::optional<Bone> Spinner() const { return m_Line.Spinner(); }
    bool HasPlayed(int boneID) const;
    /// The open ends, oldest first.
    const std::vector<BoneEnding>& BoneEndings() const { return m_BoneEndings; }

    const std::vector<Bone>& Boneyard() const { return m_Boneyard; }
    /// Looks in the boneyard as it was dealt, so it also finds a bone that has been drawn since.
    std::optional<Bone> FindInDealtBoneyard(int boneID) const;

    /// The moves of the current player, in the order of the hand, as they stood when the turn began or at its last
    /// draw.
    const std::vector<ValidMove>& ValidMoves() const { return m_ValidMoves; }
    /// Nothing when the bone fits none of the ends. With no ends at all, any bone opens the line.
    static std::optional<ValidMove> CanPlayBone(Bone bone, std::span<const BoneEnding> openEnds);
    /// Whether one of the bones fits an open end. False before the first move.
    bool HasValidMoves(std::span<const Bone> boneList) const;
    /// The sum that All Fives is scored on.
    int CalculateEndingsScore() const;

    /// The deal and every move and draw since, in the form that `ReplayBoardActions` reads.
    std::string LogBoardActions() const;

    /// Deals the next round.
    void Reset(const TutorialInfo* tutorialInfo = nullptr);
    /// Chooses what the next `Reset` deals.
    void OverrideSeed(DealKey next);
    void SetStartingPlayer(BoardPlayerType startingPlayer);

    /// Lays the current player's bone on an end, or as the first of the round, and gives the fives that it scores. They
    /// count in the player's round score, but not yet in the total. A bone that is on the table already is ignored.
    int ExecuteMove(Bone newBone, std::optional<BoneEnding> ending);
    /// Moves the bone from the boneyard to the current player's hand.
    void DrawBone(Bone bone);
    void PassTurn();
    /// Asked after each move or pass. A mover who has reached the maximum score ends the round with both hands emptied.
    bool EndRoundAchieved();
    /// Passes the turn after a move or a pass whose points have been paid. Gives false instead when the round is over.
    bool ContinueRound();

    void SetFaultHandler(BoardFaultHandler onFault) { m_OnFault = std::move(onFault); }

private:
    /// One entry of the action log.
    struct Action {
        enum class Kind { Move = 0, Draw = 1 };

        BoardPlayerType Player;
        Kind Type;
        Pipstone::Bone Bone;
        std::optional<BoneEnding> Ending;
    };

    static std::size_t IndexOf(BoardPlayerType type) { return type == BoardPlayerType::Player1 ? 0 : 1; }

    void CalculateValidMoves();
    void Attach(Bone bone, const BoneEnding& ending);
    void OpenLine(Bone bone);
    void AddEnding(int value, Bone bone);
    int ScoreFives();
    void RestoreLine(const BoardSaveData& snapshot);

    DealKey m_Key;
    DealKey m_DealtWith;
    Pipstone::DominoMode m_DominoMode;
    int m_MaxScore;
    bool m_DebugMode;
    std::array<BoardPlayer, 2> m_Players;
    BoardPlayerType m_CurrentPlayer = BoardPlayerType::Player1;
    BoardPlayerType m_PreviousStartingPlayer = BoardPlayerType::None;
    LineOfPlay m_Line;
    std::vector<BoneEnding> m_BoneEndings;
    std::vector<Bone> m_Boneyard;
    std::vector<Bone> m_DealtBoneyard;
    std::vector<ValidMove> m_ValidMoves;
    std::vector<Action> m_ActionList;
    /// How many deals this board has made.
    int m_Generation = 0;
    bool m_Loaded = false;
    BoardFaultHandler m_OnFault;
};

} // namespace Pipstone
