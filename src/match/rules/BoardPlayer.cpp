/*
 * Keeps a hand in two orders beside its scores: m_BoneList by arrival, and m_Slots as places that
 * a played bone frees and a drawn one takes. SetBones starts both for a round, AddBone and
 * RemoveBone keep them in step, and m_FreeSlots is a stack of the freed places.
 */
#include "match/rules/BoardPlayer.h"

#include "base/Numbers.h"

#include <iterator>

namespace Pipstone {

BoardPlayer::BoardPlayer(BoardPlayerType playerType, int victories, int totalScore, int roundScore)
    : m_PlayerType(playerType), m_Victories(victories), m_TotalScore(totalScore), m_RoundScore(roundScore)
{}

std::vector<Bone> BoardPlayer::BoneDictionary() const
{
    std::vector<Bone> bones;
    std::ranges::copy_if(m_Slots, std::back_inserter(bones), [this](Bone bone) { return Holds(bone); });
    return bones;
}

bool BoardPlayer::Holds(Bone bone) const
{
    return std::ranges::find(m_BoneList, bone) != m_BoneList.end();
}

std::optional<Bone> BoardPlayer::FindBone(int id) const
{
    const auto bone = Bone::FromID(id);
    return bone && Holds(*bone) ? bone : std::nullopt;
}

std::string BoardPlayer::LogBones() const
{
    std::string text;
    for (const Bone bone : m_BoneList) {
        text += bone.ToString() + ";";
    }
    return text;
}

void BoardPlayer::SetBones(std::vector<Bone> bones, std::vector<Bone> playedBones)
{
    m_BoneList = std::move(bones);
    m_PlayedBones = std::move(playedBones);
    m_Slots = m_BoneList;
    m_FreeSlots.clear();
    m_BoneyardDrawCount = 0;
    m_StartBonesStr.clear();
    for (const Bone bone : m_BoneList) {
        m_StartBonesStr += bone.ToString();
    }
}

void BoardPlayer::AddBone(Bone bone)
{
    m_BoneList.push_back(bone);
    ++m_BoneyardDrawCount;
    if (m_FreeSlots.empty()) {
        m_Slots.push_back(bone);
    } else {
        // The latest gap is filled first: when [6:6][6:3][3:2] has played 6:6 and then 3:2, a
        // drawn 1:0 takes place 2 and the next bone takes place 0.
        m_Slots[m_FreeSlots.back()] = bone;
        m_FreeSlots.pop_back();
    }
}

void BoardPlayer::RemoveBone(Bone bone)
{
    if (std::erase(m_BoneList, bone) > 0) {
        // The bone stays in its slot so that the other indexes remain right. BoneDictionary leaves
        // it out because the hand no longer holds it.
        m_FreeSlots.push_back(std::ranges::find(m_Slots, bone) - m_Slots.begin());
    }
    m_PlayedBones.push_back(bone);
}

void BoardPlayer::ClearHand()
{
    m_BoneList.clear();
    m_Slots.clear();
    m_FreeSlots.clear();
}

void BoardPlayer::IncrementTotalScore(int points)
{
    m_TotalScore = SaturatingAdd(m_TotalScore, points);
}

void BoardPlayer::IncrementRoundScore(int points)
{
    m_RoundScore = SaturatingAdd(m_RoundScore, points);
}

// Clears the round score but not the total, so a caller that needs the round's points must read
// them first.
void BoardPlayer::OnRoundEnd(BoardPlayerType victor)
{
    if (victor == m_PlayerType) {
        m_Victories = SaturatingAdd(m_Victories, 1);
    }
    m_RoundScore = 0;
}

} // namespace Pipstone
