#pragma once

#include "framework/widgets/MultiLabel.h"
#include "screens/widgets/PortraitView.h"

namespace Pipstone {

/// One player's half of the lobby.
class LobbySeat final : public Component {
public:
    void Show(const std::string& name, int portraitID, const std::string& country, int level);
    /// The placeholder for an opponent who has not been found yet.
    void ShowVacant();

    MultiLabel& BetLabel() const { return *m_BetLabel; }

private:
    Ref<PortraitView> m_Portrait = Bind<PortraitView>("Portrait");
    Ref<MultiLabel> m_NameLabel = Bind<MultiLabel>("NameLabel");
    Ref<MultiLabel> m_LevelLabel = Bind<MultiLabel>("Level");
    Ref<MultiLabel> m_BetLabel = Bind<MultiLabel>("BetLabel");
};

} // namespace Pipstone
