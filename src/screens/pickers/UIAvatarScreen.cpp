#include "screens/pickers/CollectablePickers.h"
#include "screens/widgets/MenuScreen.h"

namespace Pipstone {

/// The portrait picker.
class UIAvatarScreen final : public MenuScreen {
public:
    UIAvatarScreen() : MenuScreen(CloseSound::None) {}

    ScreenID ID() const override { return ScreenID::Avatar; }

private:
    void OnBeginOpen(int layer, const std::any& payload) override
    {
        MenuScreen::OnBeginOpen(layer, payload);
        PickPortrait(*m_PortraitAdapter);
    }

    void OnCloseFinished() override
    {
        // A navigation that was waiting for the close may have opened this screen again.
        if (State() == UIScreenState::Closed) {
            m_PortraitAdapter->Clear();
        }
    }

    Ref<SelectionScrollerAdapter> m_PortraitAdapter = Bind<SelectionScrollerAdapter>("Portraits");
};

PIPSTONE_COMPONENT(UIAvatarScreen);

} // namespace Pipstone
