/*
 * Declares a card that binds its widgets by name and shows the profile as it stands at the last
 * Refresh.
 */
#pragma once

#include "engine/Animator.h"
#include "framework/widgets/MultiLabel.h"
#include "screens/widgets/PortraitView.h"

namespace Pipstone {

/// The player's card: portrait, flag, name, level and experience.
class UserView final : public Component {
public:
    // Nothing in this class listens for changes of the profile, so whoever owns the card must call
    // this after one.
    void Refresh();

private:
    void OnCreate() override;

    Ref<PortraitView> m_Portrait = Bind<PortraitView>("Portrait");
    Ref<MultiLabel> m_NameLabel = Bind<MultiLabel>("NameLabel");
    Ref<MultiLabel> m_LevelLabel = Bind<MultiLabel>("LevelLabel");
    Ref<MultiLabel> m_ExpLabel = Bind<MultiLabel>("ExpLabel");
    Ref<Animator> m_ExpBarAnimator = Bind<Animator>("ExpBar");
};

} // namespace Pipstone
