#include "framework/navigation/UIScreen.h"

namespace Pipstone {

// TODO(screens): the home screen's behaviour.
class UIMainScreen final : public UIAnimatedScreen {
    ScreenID ID() const override { return ScreenID::Main; }
    bool IsDefault() const override { return true; }
};

PIPSTONE_COMPONENT(UIMainScreen);

} // namespace Pipstone
