#pragma once

#include "match/rules/Bone.h"
#include "match/rules/MatchTypes.h"

namespace Pipstone {

/// One side of the board: a hand and its scores.
class BoardPlayer {
public:
    explicit BoardPlayer(BoardPlayerType playerType = BoardPlayerType::None, int victories = 0, int totalScore = 0,
                         int roundScore = 0);

    BoardPlayerType PlayerType() const { return m_PlayerType; }

    /// The hand, in the order in which its bones arrived.
    const std::vector<Bone>& BoneList() const { return m_BoneList; }
    /// The hand in the order in which it is saved: a drawn bone fills the gap that the latest played one left.
    std::vector<Bone> BoneDictionary() const;
    bool Holds(Bone bone) const;
    /// The bone of the hand with this identifier, which may come from a peer.
    std::optional<Bone> FindBone(int id) const;
    const std::vector<Bone>& PlayedBones() const { return m_PlayedBones; }
    int BoneyardDrawCount() const { return m_BoneyardDrawCount; }
    /// The hand as it was dealt, such as "[6:6][6:3]".
    const std::string& StartBonesStr() const { return m_StartBonesStr; }
    /// The hand as it is, such as "[6:6];[3:2];".
    std::string LogBones() const;

    int TotalScore() const { return m_TotalScore; }
    /// What this round's moves have scored in All Fives.
    int RoundScore() const { return m_RoundScore; }
    int Victories() const { return m_Victories; }

    /// Starts a round with this hand.
    void SetBones(std::vector<Bone> bones, std::vector<Bone> playedBones = {});
    /// Takes a bone that was drawn.
    void AddBone(Bone bone);
    /// Gives up a bone that was played.
    void RemoveBone(Bone bone);
    /// Empties the hand, and keeps the record of the round.
    void ClearHand();

    void IncrementTotalScore(int points);
    void ResetTotalScore() { m_TotalScore = 0; }
    void IncrementRoundScore(int points);
    void OnRoundEnd(BoardPlayerType victor);

private:
    BoardPlayerType m_PlayerType;
    int m_Victories;
    int m_TotalScore;
    int m_RoundScore;
    std::vector<Bone> m_BoneList;
    std::vector<Bone> m_PlayedBones;
    std::vector<Bone> m_Slots;
    std::vector<std::size_t> m_FreeSlots;
    int m_BoneyardDrawCount = 0;
    std::string m_StartBonesStr;
};

} // namespace Pipstone
