#pragma once

#include "match/rules/RoundScore.h"
#include "table/AbsenceWatch.h"
#include "table/bars/SeatView.h"
#include "table/hands/BoneWidgets.h"
#include "table/screens/MatchNavigation.h"

namespace Pipstone {

/// Lays out what was left in both hands, and says who won the round.
class UIRoundBonePanel final : public Component {
public:
    /// Shows the panel for a few seconds.
    Task<> Show();

private:
    void OnPause(bool paused) override;
    void OnDestroy() override { Clear(); }

    void Clear();
    void PopulateBones(const std::vector<Bone>& boneList, std::string_view side);

    Ref<Animator> m_Animator = Object()->AddComponent<Animator>();
    std::vector<Ref<UIBoneContainer>> m_ContainerList;
    AbsenceWatch m_Absence;
};

/// The round's score table.
class UIRoundStatsPanel final : public Component {
public:
    /// Ends when the player continues, or after ten seconds.
    Task<> Show();

private:
    void OnCreate() override;
    void Fill();

    Ref<MultiLabel> m_RoundLabel = Bind<MultiLabel>("Title");
    Ref<SeatView> m_P1Seat = Bind<SeatView>("P1Seat");
    Ref<SeatView> m_P2Seat = Bind<SeatView>("P2Seat");
    Ref<Button> m_ContinueButton = Bind<Button>("ContinueButton");
    Ref<MultiLabel> m_ContinueButtonLabel = Bind<MultiLabel>("ContinueButton");
    Ref<SceneObject> m_ProgressImg = Bind("Countdown");
};

} // namespace Pipstone
