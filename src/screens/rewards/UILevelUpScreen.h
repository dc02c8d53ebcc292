/*
 * Declares the level-up screen, which stores no level of its own, just references to the widgets
 * it writes to. They are bound by name as the object is built, so those names must match the
 * scene. OnCreate connects the button once, and OnBeginOpen refreshes the texts at each opening.
 */
#pragma once

#include "engine/Animator.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"

namespace Pipstone {

/// Announces the level that the player has just reached.
class UILevelUpScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::LevelUp; }

private:
    void OnCreate() override;
    void OnBeginOpen(int layer, const std::any& payload) override;

    Ref<Button> m_ContinueButton = Bind<Button>("ContinueButton");
    Ref<MultiLabel> m_LevelValueLabel = Bind<MultiLabel>("LevelValueLabel");
    Ref<MultiLabel> m_LevelBarValueLabel = Bind<MultiLabel>("LevelLabel");
    Ref<MultiLabel> m_CongratsLabel = Bind<MultiLabel>("CongratsLabel");
    Ref<MultiLabel> m_ExpValueLabel = Bind<MultiLabel>("ExpLabel");
    Ref<Animator> m_ExpBarAnimator = Bind<Animator>("ExpBar");
    Ref<SceneObject> m_NextLevelDesc = Bind("NextLevelDesc");
    Ref<MultiLabel> m_NextLevelExpValueLabel = Bind<MultiLabel>("NextLevelExpValueLabel");
};

} // namespace Pipstone
