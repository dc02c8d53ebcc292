/*
 * Drives a page of on/off switches from one table that pairs a toggle's object name with a getter
 * and a setter. The constructor binds a toggle for each row, in row order, and routes its changes
 * to the row's setter. Each appearance reads the getters back into the toggles by the same index.
 * A flag raised by any change decides whether leaving the page schedules a save and dispatches
 * SettingsChangedEvent.
 */
#include "screens/settings/UISettingsView.h"

#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

// Plain function pointers take both captureless lambdas and named functions, which lets the table
// be constexpr.
struct Switch {
    std::string_view ToggleName;
    bool (*IsOn)();
    void (*Set)(bool isOn);
};

void SetMusic(bool isOn)
{
    Hawk::ToggleBackgroundAudio(isOn);
    AudioManager::OnSettingsChanged();
}

// The EmojiChat row is inverted in both directions, because the setting says that chat is
// disabled: switching the toggle on calls ToggleChatDisabled(false).
constexpr std::array Switches{
    Switch{"MusicToggle", [] { return Hawk::BackgroundAudio(); }, SetMusic},
    Switch{"SoundEffectsToggle", [] { return Hawk::SoundEffects(); }, Hawk::ToggleSoundEffects},
    Switch{"VibrationToggle", [] { return Hawk::Vibration(); }, Hawk::ToggleVibration},
    Switch{"MatchingBones", [] { return Hawk::MatchingBones(); }, Hawk::ToggleMatchingBones},
    Switch{"ScoringHints", [] { return Hawk::ScoringHints(); }, Hawk::ToggleScoringHints},
    Switch{"ActionHints", [] { return Hawk::ActionHints(); }, Hawk::ToggleActionHints},
    Switch{"HighlightSpinner", [] { return Hawk::HighlightSpinner(); }, Hawk::ToggleHighlightSpinner},
    Switch{"ShowBoneyardCount", [] { return Hawk::ShowBoneCount(); }, Hawk::ToggleShowBoneCount},
    Switch{"ShowBoneyard", [] { return Hawk::ShowBoneyard(); }, [](bool isOn) { Hawk::ShowBoneyard() = isOn; }},
    Switch{"EmojiChat", [] { return !Hawk::ChatDisabled(); }, [](bool isOn) { Hawk::ToggleChatDisabled(!isOn); }},
};

} // namespace

UISettingsView::UISettingsView()
{
    for (const Switch& setting : Switches) {
        m_Toggles.push_back(Bind<AnimatedToggle>(setting.ToggleName));
        // Capturing `setting` by reference is sound because it refers to an element of the static
        // table, which outlives the loop and the view.
        m_Toggles.back()->ValueChanged.Connect(this, [this, &setting](bool isOn) {
            m_ChangesOccured = true;
            setting.Set(isOn);
            AudioManager::MenuClick();
        });
    }
}

void UISettingsView::OnCreate()
{
    m_RulesButton->Clicked.Connect(this, [] {
        AudioManager::MenuClick();
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Rules});
    });
    m_LanguageButton->Clicked.Connect(this, [] {
        AudioManager::MenuClick();
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Language});
        FirebaseAnalytics::LogEvent("Settings_Language");
    });
    m_RateButton->Clicked.Connect(this, [] {
        AudioManager::MenuClick();
        Dispatcher::Dispatch(OpenAppRaterEvent{});
    });
}

void UISettingsView::OnEnable()
{
    // At every appearance, because the options of a match change some of the same settings.
    for (std::size_t index = 0; index < Switches.size(); ++index) {
        // With a notification, merely showing the page would run the setters, play clicks and mark
        // the page as changed.
        m_Toggles[index]->SetIsOnWithoutNotify(Switches[index].IsOn());
    }
}

void UISettingsView::OnDisable()
{
    // Reads and clears the flag in one step, so a later visit without changes saves nothing.
    if (std::exchange(m_ChangesOccured, false)) {
        Hawk::ScheduleSave();
        Dispatcher::Dispatch(SettingsChangedEvent{});
    }
}

} // namespace Pipstone
