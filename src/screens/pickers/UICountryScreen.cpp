/*
 * Lists the countries in the current language, narrows them as the player types, and stores the
 * one chosen. Each opening reloads the catalogue into m_Countries, and every change of the filter
 * builds a new set of entries from it for the adapter. The adapter reports a choice, which saves
 * the country and closes the screen.
 */
#include "base/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/Player.h"
#include "profile/catalogues/CountryDatabase.h"
#include "screens/pickers/SimpleSelectionAdapter.h"
#include "screens/widgets/MenuScreen.h"

namespace Pipstone {
namespace {

/// A country's flag and name.
class CountryScrollerItemRenderer final : public SimpleSelectionItemRenderer {
public:
    void Show(const CountryInfo& country)
    {
        m_FlagImg->SetSprite(country.Flag);
        m_Label->SetText(country.NativeName);
    }

private:
    Ref<Image> m_FlagImg = Bind<Image>("RowPicture");
};

using CountryScrollerAdapter = SimpleSelectionAdapter<std::string, CountryInfo, CountryScrollerItemRenderer>;

} // namespace

/// The country picker. It closes as soon as a country is chosen.
class UICountryScreen final : public MenuScreen {
public:
    UICountryScreen() : MenuScreen(CloseSound::None) {}

    ScreenID ID() const override { return ScreenID::Country; }

private:
    void OnCreate() override
    {
        MenuScreen::OnCreate();
        m_CountryAdapter->SelectionChanged.Connect(this, &UICountryScreen::OnCountryChanged);
        m_FilterInputField->TextChanged.Connect(this, [this] {
            // Changes to the text before the screen is fully open are ignored, since OnBeginOpen
            // calls ApplyFilter itself.
            if (State() == UIScreenState::Opened) {
                ApplyFilter(m_FilterInputField->Text());
            }
        });
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        MenuScreen::OnBeginOpen(layer, payload);
        m_Countries = CountryDatabase::GetList(LocalizationManager::Instance()->CurrentLanguageCode());
        m_FilterInputField->SetText("");
        ApplyFilter("");
        // Must follow ApplyFilter, because the jump searches the entries that it has just handed
        // over.
        m_CountryAdapter->JumpToSelection();
    }

    void OnOpenFinished() override { m_FilterInputField->Focus(); }

    void ApplyFilter(std::string_view filterValue)
    {
        // Only the typed text loses its accents here; SearchName is merely lowered, so it has to
        // come without them.
        const std::string wanted = ToLower(RemoveAccents(filterValue));
        std::string current;
        CountryScrollerAdapter::Entries entries;
        for (const CountryInfo& country : m_Countries) {
            if (EqualsIgnoreCase(country.Code, Player::Country())) {
                // Takes the catalogue's spelling, because the adapter compares keys exactly: a
                // stored "fr" still marks "FR". This happens before the filter test, so the
                // selection is known even when its row is hidden.
                current = country.Code;
            }
            // Matches anywhere in the name: "land" finds both "Finland" and "Poland".
            if (ToLower(country.SearchName).find(wanted) != std::string::npos) {
                entries.emplace_back(country.Code, country);
            }
        }
        m_CountryAdapter->Refresh(current, std::move(entries));
    }

    void OnCountryChanged(const std::string& code)
    {
        Player::SetCountry(code);
        Player::UnlockAchievement(AchievementType::CHANGED_COUNTRY);
        RequestClose();
    }

    Ref<TextField> m_FilterInputField = Bind<TextField>("FilterField");
    Ref<CountryScrollerAdapter> m_CountryAdapter = Bind<CountryScrollerAdapter>("Countries");
    std::vector<CountryInfo> m_Countries;
};

PIPSTONE_COMPONENT(UICountryScreen);

} // namespace Pipstone
