#include "framework/navigation/UIPanel.h"

namespace Pipstone {

/// Covers the screen while the game waits for something.
class UILoadingPanel final : public UIPanel {
public:
    PanelID ID() const override { return PanelID::Loading; }
};

PIPSTONE_COMPONENT(UILoadingPanel);

} // namespace Pipstone
