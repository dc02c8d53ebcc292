/*
 * Lets the player edit the account name, checks it on the device, and sends it to Firebase. The
 * field and the button both lead to Apply, which refuses a bad name with a message and leaves the
 * screen open. A good name starts UpdateName, whose handle in m_Update blocks a second request
 * while the first is running. The local profile changes only after the account has.
 */
#include "base/Text.h"
#include "platform/FirebaseAuth.h"
#include "profile/NameFilterData.h"
#include "profile/Player.h"
#include "screens/widgets/MenuScreen.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

/// In UTF-16 units.
constexpr std::size_t MinNameSize = 3;

void ShowMessage(LocalizationKeyEnum message)
{
    Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = message});
}

Task<bool> Rename(std::string name)
{
    const AuthResult result = co_await FirebaseAuth::UpdateDisplayName(std::move(name));
    // The user is looked up again after the wait, because the session may have ended in the
    // meantime.
    if (!result.Succeeded || !FirebaseAuth::CurrentUser()) {
        co_return false;
    }
    // Takes the name from the account and not from the typed text, so the profile shows what was
    // really stored.
    Player::OnNameChanged(FirebaseAuth::CurrentUser()->DisplayName);
    Player::UnlockAchievement(AchievementType::CHANGED_USERNAME);
    co_return true;
}

} // namespace

/// The name editor. A name belongs to the account, so it changes only when the server agrees.
class UIUserNameScreen final : public MenuScreen {
public:
    UIUserNameScreen() : MenuScreen(CloseSound::None) {}

    ScreenID ID() const override { return ScreenID::UserName; }

private:
    void OnCreate() override
    {
        MenuScreen::OnCreate();
        m_FilterData = NameFilterData::Load();
        m_NameInputField->SetCharacterLimit(Player::MaxNameSize);
        m_NameInputField->Submitted.Connect(this, &UIUserNameScreen::Apply);
        m_ApplyButton->Clicked.Connect(this, &UIUserNameScreen::Apply);
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        MenuScreen::OnBeginOpen(layer, payload);
        FirebaseAnalytics::LogEvent("User_NameEdit_Open");
        AudioManager::MenuClick();
        m_NameInputField->SetText(Player::Name());
        m_NameInputField->Focus();
    }

    void Apply()
    {
        using enum LocalizationKeyEnum;
        // Trimmed before any check, so spaces around a name neither count towards its length nor
        // make it a new one.
        const std::string name(Trim(m_NameInputField->Text()));
        const FirebaseUser* user = FirebaseAuth::CurrentUser();
        // An unchanged name is no error and is passed over silently. Without a user there is
        // nothing to compare with, and the next test reports it.
        if (m_Update.IsRunning() || (user && name == user->DisplayName)) {
            return;
        }
        if (!user) {
            ShowMessage(UNABLE_CONNECT);
        } else if (Utf16Length(name) < MinNameSize) {
            // The length is in UTF-16 units, so an emoji outside the basic plane counts as two:
            // one emoji is too short, two are enough.
            ShowMessage(INVALID_NAME_SIZE);
        } else if (!m_FilterData.IsNameValid(name)) {
            ShowMessage(INVALID_NAME);
        } else {
            m_Update = Run(UpdateName(name));
        }
    }

    // Takes the name by value, since the coroutine goes on after the local string in Apply is
    // gone.
    Task<> UpdateName(std::string name)
    {
        if (!co_await WhileLoading(Rename(std::move(name)))) {
            ShowMessage(LocalizationKeyEnum::UNABLE_CONNECT);
        }
        RequestClose();
    }

    Ref<Button> m_ApplyButton = Bind<Button>("ApplyButton");
    Ref<TextField> m_NameInputField = Bind<TextField>("NameField");
    NameFilterData m_FilterData;
    TaskHandle m_Update;
};

PIPSTONE_COMPONENT(UIUserNameScreen);

} // namespace Pipstone
