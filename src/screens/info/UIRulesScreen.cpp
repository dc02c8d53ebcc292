#include "framework/widgets/Toggles.h"
#include "screens/widgets/MenuScreen.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

/// The rules of the three modes, a page each. It opens on the page that was read last.
class UIRulesScreen final : public MenuScreen {
public:
    UIRulesScreen() : MenuScreen(CloseSound::Click) {}

    ScreenID ID() const override { return ScreenID::Rules; }

private:
    void OnCreate() override
    {
        MenuScreen::OnCreate();
        m_Tabs.Changed.Connect(this, &UIRulesScreen::ShowPage);
        ShowPage(m_Tabs.Selected());
    }

    void ShowPage(int selected)
    {
        if (State() == UIScreenState::Opened) {
            AudioManager::MenuClick();
        }
        for (int page = 0; page < std::ssize(m_Pages); ++page) {
            m_Pages[page]->SetActive(page == selected);
        }
    }

    ToggleGroup m_Tabs{Bind<Toggle>("DrawToggle"), Bind<Toggle>("BlockToggle"), Bind<Toggle>("FivesToggle")};
    std::vector<Ref<SceneObject>> m_Pages{Bind("DrawView"), Bind("BlockView"), Bind("FivesView")};
};

PIPSTONE_COMPONENT(UIRulesScreen);

} // namespace Pipstone
