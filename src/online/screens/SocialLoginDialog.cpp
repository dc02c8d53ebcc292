/*
 * Shows the sign-in dialog and hands what the player typed to a waiting coroutine.
 * `AskForSocialLogin` sends a request holding a future as the payload of a navigation event, then
 * awaits that future. The screen keeps a copy of the request, fills in the credentials on submit,
 * and resolves the future when it is destroyed. The copies must therefore share one answer.
 */
#include "online/screens/SocialLoginDialog.h"

#include "base/Future.h"
#include "base/Text.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

struct SocialLoginRequest {
    std::string Refusal;
    Future<std::optional<SocialCredentials>> Answer;
};

LocalizationKeyEnum Explanation(std::string_view refusal)
{
    using enum LocalizationKeyEnum;
    const OrderedMap<std::string_view, LocalizationKeyEnum> explanations = {
        {"INVALID_NAME", SOCIAL_INVALID_NAME},
        {"WEAK_PASSWORD", SOCIAL_WEAK_PASSPHRASE},
        {"INVALID_PASSWORD", SOCIAL_WRONG_PASSPHRASE}};
    // An unknown refusal gets the general text. So does an empty one, but the label is hidden
    // then.
    return explanations.Contains(refusal) ? *explanations.Find(refusal) : SOCIAL_TRY_LATER;
}

} // namespace

/// Asks for the name and the passphrase of the player's account. It answers once it has gone.
class UISocialLoginScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::SocialLogin; }

private:
    void OnCreate() override
    {
        UIAnimatedScreen::OnCreate();
        m_Name->Submitted.Connect(this, [this] { m_Passphrase->Focus(); });
        m_Passphrase->Submitted.Connect(this, &UISocialLoginScreen::Submit);
        m_SignInButton->Clicked.Connect(this, &UISocialLoginScreen::Submit);
        m_CloseButton->Clicked.Connect(this, [this] {
            AudioManager::CloseClick();
            RequestClose();
        });
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        // A payload of another type gives null here, and the request keeps its defaults.
        if (const auto* request = std::any_cast<SocialLoginRequest>(&payload)) {
            m_Request = *request;
        }
        m_Refusal->SetActive(!m_Request.Refusal.empty());
        m_Refusal->SetLocalizedText(Explanation(m_Request.Refusal));
    }

    void OnOpenFinished() override { m_Name->Focus(); }

    void OnDestroy() override
    {
        // Resolved here and not in `Submit`, so the close button answers too: the credentials are
        // still empty then, and the caller gets nothing.
        m_Request.Answer.Resolve(m_Credentials);
        UIAnimatedScreen::OnDestroy();
    }

    void Submit()
    {
        // Ignores input while the dialog is opening or closing.
        if (State() == UIScreenState::Opened) {
            AudioManager::MenuClick();
            // Only the name is trimmed, since spaces can be part of a passphrase.
            m_Credentials = {.Name = std::string(Trim(m_Name->Text())), .Passphrase = m_Passphrase->Text()};
            RequestClose();
        }
    }

    Ref<TextField> m_Name = Bind<TextField>("LoginName");
    Ref<TextField> m_Passphrase = Bind<TextField>("Passphrase");
    Ref<MultiLabel> m_Refusal = Bind<MultiLabel>("Refusal");
    Ref<Button> m_SignInButton = Bind<Button>("SignInButton");
    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
    SocialLoginRequest m_Request;
    std::optional<SocialCredentials> m_Credentials;
};

PIPSTONE_COMPONENT(UISocialLoginScreen);

Task<std::optional<SocialCredentials>> AskForSocialLogin(std::string refusal)
{
    const SocialLoginRequest request{.Refusal = std::move(refusal)};
    Dispatcher::QueueEvent(ToggleLoadingPanelEvent{.Show = false});
    Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::SocialLogin, .Payload = request});
    std::optional<SocialCredentials> credentials = co_await request.Answer;
    // The panel returns only when there are credentials to sign in with. After a cancelled dialog
    // it stays hidden.
    Dispatcher::QueueEvent(ToggleLoadingPanelEvent{.Show = credentials.has_value()});
    co_return credentials;
}

} // namespace Pipstone
