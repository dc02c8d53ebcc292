/*
 * Builds the settings screen with its three pages and the links below them. The tab group holds
 * which page is selected, and ShowPage makes the views follow it, filling the bone or background
 * grid as its page appears. It runs after each opening and after each tab change. The version line
 * doubles as a button: quick taps on it open the keypad, and once the code has been accepted a
 * single tap asks for the developer console.
 */
#include "ads/toolkit/ConsentGate.h"
#include "config/Hawk.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/widgets/MultiLabel.h"
#include "platform/Device.h"
#include "screens/pickers/CollectablePickers.h"
#include "screens/settings/SettingsPage.h"
#include "screens/settings/UIConsoleAccessPanel.h"
#include "screens/settings/UISettingsView.h"
#include "screens/support/Support.h"
#include "screens/widgets/MenuScreen.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

/// So many taps on the version, each this soon after the last, open the developers' keypad.
constexpr int ClicksNeeded = 7;
constexpr Seconds MaxClickGap = 2s;

/// One grid for the backgrounds of the table, while its switch is on, and for those of the menus.
class UISettingsBackgroundView final : public Component {
public:
    void Refresh()
    {
        // The switch is read here, not passed in, so that opening the page and flipping the switch
        // fill the grid in the same way.
        m_BackgroundToggle->IsOn() ? PickGameBackground(*m_ScrollerAdapter) : PickMenuBackground(*m_ScrollerAdapter);
    }

private:
    void OnCreate() override
    {
        m_BackgroundToggle->ValueChanged.Connect(this, [this](bool /*isOn*/) {
            AudioManager::MenuClick();
            Refresh();
        });
    }

    Ref<SelectionScrollerAdapter> m_ScrollerAdapter = Bind<SelectionScrollerAdapter>("Backgrounds");
    Ref<AnimatedToggle> m_BackgroundToggle = Bind<AnimatedToggle>("BackgroundToggle");
};

void OpenTerms()
{
    AudioManager::MenuClick();
    Support::OpenLegalPage("terms-of-service");
}

void OpenPrivacyChoice()
{
    AudioManager::MenuClick();
    // The consent form is offered only if the configuration enables it and the gate requires it.
    // In the other cases the button leads to the privacy policy.
    if (Hawk::GoogleConsent().Enabled && ConsentGate::IsConsentFormRequired()) {
        ConsentGate::ShowPrivacyOptionsForm("SettingsScreen");
    } else {
        Support::OpenLegalPage("privacy-policy");
    }
}

void ContactUs()
{
    AudioManager::MenuClick();
    Support::SendContactMail();
    FirebaseAnalytics::LogEvent("ContactUs");
}

void OpenReportIssue()
{
    AudioManager::MenuClick();
    Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::ReportIssue});
    FirebaseAnalytics::LogEvent("OpenReportIssue");
}

} // namespace

/// The switches, the bone themes and the backgrounds on three pages, above the ways to reach us.
class UISettingsScreen final : public MenuScreen {
public:
    UISettingsScreen() : MenuScreen(CloseSound::Click) {}

    ScreenID ID() const override { return ScreenID::Settings; }

private:
    void OnCreate() override
    {
        MenuScreen::OnCreate();
        m_TabGroup.Changed.Connect(this, &UISettingsScreen::OnTabChanged);
        m_ContactButton->Clicked.Connect(this, ContactUs);
        m_ReportIssueButton->Clicked.Connect(this, OpenReportIssue);
        m_TermsButton->Clicked.Connect(this, OpenTerms);
        m_PrivacySettingsButton->Clicked.Connect(this, OpenPrivacyChoice);
        m_VersionButton->Clicked.Connect(this, &UISettingsScreen::OnVersionClick);
        ShowVersion();
        // The version text is made from a localized pattern and two values, so it is put together
        // again when the language changes. The subscription is kept in a member to last as long as
        // the screen.
        m_LanguageChanges = LocalizationManager::Instance()->RegisterCallback([this] { ShowVersion(); });
    }

    void ShowVersion()
    {
        m_VersionLabel->SetLocalizedText(LocalizationKeyEnum::VERSION_NUMBER, Device::AppVersion(),
                                         BuildNumberHelper::GetBuildNumber());
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        MenuScreen::OnBeginOpen(layer, payload);
        // A keypad left open at the last visit must not greet the player at this one.
        m_AccessPanel->Close();
        const int* page = std::any_cast<int>(&payload);
        if (!page) {
            // Without an int in the payload the screen starts on its first page. The selection is
            // made without notifying, so OnTabChanged does not run and ShowPage has to be called
            // below.
            m_TabGroup.SelectWithoutNotify(static_cast<int>(SettingsPage::Settings));
        } else if (*page == static_cast<int>(SettingsPage::Bones) ||
                   *page == static_cast<int>(SettingsPage::Backgrounds)) {
            m_TabGroup.SelectWithoutNotify(*page);
        }
        ShowPage();
    }

    void OnTabChanged(int /*index*/)
    {
        // The click belongs to a tab pressed on an open screen; a change in any other state
        // switches the page silently.
        if (State() == UIScreenState::Opened) {
            AudioManager::MenuClick();
        }
        ShowPage();
    }

    void ShowPage()
    {
        // The position of the selected tab is taken as the page's number, so the tabs must stand
        // in the order of SettingsPage.
        const auto page = static_cast<SettingsPage>(m_TabGroup.Selected());
        m_SettingsView->Object()->SetActive(page == SettingsPage::Settings);
        m_BonesView->SetActive(page == SettingsPage::Bones);
        m_BackgroundView->Object()->SetActive(page == SettingsPage::Backgrounds);
        if (page == SettingsPage::Bones) {
            PickBoneTheme(*m_BonesAdapter);
        } else if (page == SettingsPage::Backgrounds) {
            m_BackgroundView->Refresh();
            // The balloon that points to the backgrounds hides on this event, as the player has
            // now found them.
            Dispatcher::QueueEvent(OpenedBackgroundsMenu{});
            AnalyticsManager::LogEvent("UserOpenedThemeMenu");
        }
    }

    void OnVersionClick()
    {
        // CodeFound holds for the whole run, so the taps need not be counted again after the
        // keypad has been passed.
        if (UIConsoleAccessPanel::CodeFound()) {
            Dispatcher::Dispatch(OpenDeveloperConsole{});
            return;
        }
        const Seconds now = Clock::GameTime();
        // The exchange yields the previous tap's time and stores this one, so each gap is measured
        // from the tap just before. Taps at 10.0, 11.5 and 14.0 seconds give counts of 1, 2 and 1
        // again, because the last gap of 2.5 is over the limit. A gap of exactly two seconds still
        // counts.
        m_ClickCount = now - std::exchange(m_LastClick, now) > MaxClickGap ? 1 : m_ClickCount + 1;
        if (m_ClickCount == ClicksNeeded) {
            // Starting from zero, the keypad takes another seven taps to open after it has been
            // closed without the right code.
            m_ClickCount = 0;
            m_AccessPanel->Open();
        }
    }

    // The order gives Settings 0, Bones 1 and Backgrounds 2, the numbers that payloads carry as
    // well. A new page needs the same place here and in the enum.
    ToggleGroup m_TabGroup{Bind<DisablerToggle>("SettingsTab"), Bind<DisablerToggle>("BonesTab"),
                           Bind<DisablerToggle>("BackgroundsTab")};
    Ref<UISettingsView> m_SettingsView = Bind<UISettingsView>("SettingsView");
    Ref<SceneObject> m_BonesView = Bind("BonesView");
    Ref<SelectionScrollerAdapter> m_BonesAdapter = Bind<SelectionScrollerAdapter>("Bones");
    Ref<UISettingsBackgroundView> m_BackgroundView = Bind<UISettingsBackgroundView>("BackgroundView");
    Ref<Button> m_ContactButton = Bind<Button>("ContactButton");
    Ref<Button> m_ReportIssueButton = Bind<Button>("ReportIssueButton");
    Ref<Button> m_TermsButton = Bind<Button>("TermsButton");
    Ref<Button> m_PrivacySettingsButton = Bind<Button>("PrivacySettingsButton");
    Ref<Button> m_VersionButton = Bind<Button>("VersionButton");
    // Bound under the same name as the button above, since the text that shows the version is also
    // what the player taps.
    Ref<MultiLabel> m_VersionLabel = Bind<MultiLabel>("VersionButton");
    Ref<UIConsoleAccessPanel> m_AccessPanel = Bind<UIConsoleAccessPanel>("AccessPanel");
    Subscription m_LanguageChanges;
    int m_ClickCount = 0;
    Seconds m_LastClick{};
};

PIPSTONE_COMPONENT(UISettingsScreen);

} // namespace Pipstone
