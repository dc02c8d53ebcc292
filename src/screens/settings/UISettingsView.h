#pragma once

#include "framework/widgets/Toggles.h"

namespace Pipstone {

/// The page of switches. Its changes apply at once, and are saved and announced when it goes out of view.
class UISettingsView final : public Component {
public:
    UISettingsView();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<AnimatedToggle>> m_Toggles;
    Ref<Button> m_LanguageButton = Bind<Button>("LanguageButton");
    Ref<Button> m_RulesButton = Bind<Button>("RulesButton");
    Ref<Button> m_RateButton = Bind<Button>("RateButton");
    bool m_ChangesOccured = false;
};

} // namespace Pipstone
