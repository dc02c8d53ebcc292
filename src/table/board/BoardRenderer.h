#pragma once

#include "table/TableObserver.h"
#include "table/board/BoardView.h"

namespace Pipstone {

/// Keeps the board view in step with the match, and tells the hands where each played bone is to land.
class BoardRenderer final : public TableObserver {
public:
    /// What the open ends would add up to with the bone on that end: the scoring hint of All Fives.
    static int CalculateSum(const Pipstone::Board& board, const BoneEnding& boneEnding,
                            const BoneDefinition& boneDefinition);

    /// The bone that is on its way: laid out already, but hidden until it lands.
    Ref<BoneRenderer> CurrentBone() const { return m_CurrentBone; }

private:
    void OnEvent(const FluxEvent& event) override;
    void OnInterrupted() override;

    void AddBone(Bone bone);
    void LandBone();
    void HighlightBones(const std::vector<BoneEnding>& boneEndings, const BoneDefinition& boneDefinition);
    void OnHighlightClick(BoneEnding boneEnding);
    void OnSpinnerSet();

    Ref<BoardView> m_View = Object()->AddComponent<BoardView>();
    Ref<BoneRenderer> m_CurrentBone;
};

} // namespace Pipstone
