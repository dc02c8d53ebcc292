/*
 * Holds a fixed deal and a fixed list of steps, with an index that marks the step due.
 * GetCurrentAction reads that step, and OnActionPerformed moves the index on by one without
 * checking what was played.
 */
#include "match/rules/TutorialInfo.h"

#include "base/Log.h"

namespace Pipstone {

namespace {

using enum TutorialActionType;

// Steps don't strictly alternate, because a draw keeps the turn. A played bone must be in the
// mover's hand or drawn earlier: the player lays the seven dealt bones and the drawn 2-1, while
// the opponent is left with 4-3 and 3-1.
constexpr auto Sequence = std::to_array<TutorialAction>({
    {Move, {6, 6}}, // player
    {Move, {6, 4}}, // opponent
    {Move, {6, 3}}, // player
    {Move, {3, 3}}, // opponent
    {Move, {3, 2}}, // player
    {Move, {2, 0}}, // opponent
    {Move, {5, 0}}, // player
    {Move, {5, 4}}, // opponent
    {Move, {5, 2}}, // player
    {Draw, {3, 1}}, // opponent
    {Draw, {6, 5}}, // opponent
    {Move, {6, 5}}, // opponent
    {Move, {2, 2}}, // player
    {Move, {6, 0}}, // opponent
    {Draw, {2, 1}}, // player
    {Move, {2, 1}}, // player
    {Move, {0, 0}}, // opponent
    {Move, {1, 1}}, // player, who goes out
});

} // namespace

TutorialInfo::TutorialInfo()
    : m_Player1Bones{{6, 6}, {6, 3}, {3, 2}, {5, 0}, {5, 2}, {2, 2}, {1, 1}},
      m_Player2Bones{{6, 4}, {3, 3}, {2, 0}, {5, 4}, {6, 0}, {0, 0}, {4, 3}},
      m_Boneyard(BoneCollection::Collection.begin(), BoneCollection::Collection.end())
{
    // The boneyard is whatever neither hand holds, so a change to a hand changes it too. The bones
    // of the Draw steps must remain in it.
    std::erase_if(m_Boneyard, [this](Bone bone) {
        return std::ranges::count(m_Player1Bones, bone) + std::ranges::count(m_Player2Bones, bone) > 0;
    });
}

std::optional<TutorialAction> TutorialInfo::GetCurrentAction() const
{
    return m_CurrentAction < std::ssize(Sequence) ? std::optional(Sequence[m_CurrentAction]) : std::nullopt;
}

void TutorialInfo::OnActionPerformed()
{
    Log::Info("[Tut] OnActionPerformed");
    ++m_CurrentAction;
}

} // namespace Pipstone
