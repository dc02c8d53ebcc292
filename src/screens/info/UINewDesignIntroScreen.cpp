#include "screens/widgets/MenuScreen.h"

namespace Pipstone {

/// Presents a new look. Nothing leads here at present.
class UINewDesignIntroScreen final : public MenuScreen {
public:
    UINewDesignIntroScreen() : MenuScreen(CloseSound::Click) {}

    ScreenID ID() const override { return ScreenID::DesignIntro; }
};

PIPSTONE_COMPONENT(UINewDesignIntroScreen);

} // namespace Pipstone
