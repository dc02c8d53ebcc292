#pragma once

#include "engine/Animator.h"
#include "framework/widgets/MultiLabel.h"
#include "screens/hud/CounterPanel.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

/// The experience bar, which fills while stars fly into it. Gains that overlap are shown one after another.
class UILevelPanel final : public CounterPanel<OnExpGained> {
public:
    PanelID ID() const override { return PanelID::Level; }

private:
    /// The waves of stars of one gain.
    struct Stars {
        std::vector<Ref<SceneObject>> Sources;
        Seconds Elapsed{};
        int Waves = 0;
    };

    void ShowBalance() override;
    Task<> Process(OnExpGained request) override;

    Task<> AnimateBar(int endExp, std::vector<Ref<SceneObject>> sources);
    Task<> FillTo(int target, Seconds duration, Stars* stars);
    void LaunchDueWave(Stars& stars);
    Task<> AnimateStar(Vec2 from, Vec2 to);
    Task<> Pulse();
    void ShowExperience(double experience);

    Ref<MultiLabel> m_LevelLabel = Bind<MultiLabel>("LevelLabel");
    Ref<MultiLabel> m_ExpLabel = Bind<MultiLabel>("ExpLabel");
    Ref<Animator> m_ExpBarAnimator = Bind<Animator>("ExpBar");
    Ref<SceneObject> m_StarRoot = Bind("StarRoot");
    Ref<SceneObject> m_AnimationRoot = Bind("AnimationRoot");
    int m_CurrentExp = 0;
    bool m_IsAnimating = false;
    TaskHandle m_Pulse;
};

} // namespace Pipstone
