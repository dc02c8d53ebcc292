/*
 * Lists the supported languages and switches the game to the one chosen. Each opening rebuilds the
 * entries from the localization manager, with the current language marked and scrolled into view.
 * A choice goes straight from the adapter's signal to ChangeLanguage.
 */
#include "base/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "screens/pickers/SimpleSelectionAdapter.h"
#include "screens/widgets/MenuScreen.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

/// The language picker. It stays open, so that the player sees the change.
class UILanguageScreen final : public MenuScreen {
public:
    UILanguageScreen() : MenuScreen(CloseSound::Click) {}

    ScreenID ID() const override { return ScreenID::Language; }

private:
    using LanguageScrollerAdapter = SimpleTextSelectionAdapter;

    void OnCreate() override
    {
        MenuScreen::OnCreate();
        // Raised only when the code differs from the marked one, so a tap on the current language
        // neither clicks nor reloads anything.
        m_LanguageScroller->SelectionChanged.Connect(this, [](const std::string& code) {
            AudioManager::MenuClick();
            Log::Info("OnLanguageChanged {}", code);
            LocalizationManager::Instance()->ChangeLanguage(code);
        });
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        MenuScreen::OnBeginOpen(layer, payload);
        LanguageScrollerAdapter::Entries entries;
        for (const LocalizationData& language : LocalizationManager::Instance()->GetSupportedLanguages()) {
            // The code is the key that gets compared and reported; the name is only what the row
            // shows.
            entries.emplace_back(language.Code, language.LanguageName);
        }
        m_LanguageScroller->Refresh(LocalizationManager::Instance()->CurrentLanguageCode(), std::move(entries));
        m_LanguageScroller->JumpToSelection();
    }

    Ref<LanguageScrollerAdapter> m_LanguageScroller = Bind<LanguageScrollerAdapter>("Languages");
};

PIPSTONE_COMPONENT(UILanguageScreen);

} // namespace Pipstone
