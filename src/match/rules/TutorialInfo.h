#pragma once

#include "match/rules/Bone.h"

namespace Pipstone {

enum class TutorialActionType { Move = 0, Draw = 1 };

struct TutorialAction {
    TutorialActionType ActionType = TutorialActionType::Move;
    Bone ActionBone;
};

/// The script of the tutorial round: a fixed deal, and steps that teach a move, a draw and a win.
class TutorialInfo {
public:
    TutorialInfo();

    const std::vector<Bone>& Player1Bones() const { return m_Player1Bones; }
    const std::vector<Bone>& Player2Bones() const { return m_Player2Bones; }
    const std::vector<Bone>& Boneyard() const { return m_Boneyard; }

    /// The index of the step that is due.
    int CurrentAction() const { return m_CurrentAction; }
    /// Nothing once the script has run out.
    std::optional<TutorialAction> GetCurrentAction() const;
    void OnActionPerformed();

private:
    std::vector<Bone> m_Player1Bones;
    std::vector<Bone> m_Player2Bones;
    std::vector<Bone> m_Boneyard;
    int m_CurrentAction = 0;
};

} // namespace Pipstone
