/*
 * Shows a collectable with its cost and passes the player's answer to the callbacks of the
 * UnlockRequest payload. The request is held until the first answer takes it, so cancelling and
 * unlocking can't both be reported. Cancelling reports and closes at once. Unlocking starts a coin
 * animation, waits, and only then calls OnUnlocked and closes.
 */
#include "base/Log.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "screens/shop/UnlockRequest.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

/// Asks whether to spend coins on a collectable.
class UIUnlockConfirmationScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::UnlockConfirmation; }

    void RequestClose() override
    {
        // Drops a request that is still unanswered, as happens with the back key. After either
        // button it is already empty.
        m_UnlockRequest.reset();
        UIAnimatedScreen::RequestClose();
        AudioManager::CloseClick();
    }

private:
    void OnCreate() override
    {
        m_BackButton->Clicked.Connect(this, &UIUnlockConfirmationScreen::OnCancelClick);
        m_CancelUnlockButton->Clicked.Connect(this, &UIUnlockConfirmationScreen::OnCancelClick);
        m_UnlockButton->Clicked.Connect(this, &UIUnlockConfirmationScreen::OnUnlockClick);
        UIAnimatedScreen::OnCreate();
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        const auto* request = std::any_cast<UnlockRequest>(&payload);
        if (!request) {
            return;
        }
        m_UnlockRequest = *request;
        const bool isBones = request->UnlockInfo.UnlockType == UnlockType::Bones;
        // Exactly one container is active. Each has its own logo image, so the sprite must go to
        // the one that is showing.
        m_BoneContainer->SetActive(isBones);
        m_OtherContainer->SetActive(!isBones);
        (isBones ? m_BoneLogoImg : m_OtherLogoImg)->SetSprite(request->Logo);
        m_CostLabel->SetText(std::to_string(request->UnlockInfo.Coins));
    }

    void OnBackButtonPress() override
    {
        // Closing during an unlock would take the screen away before OnUnlocked has run, so the
        // back key does nothing until then.
        if (!m_Unlock.IsRunning()) {
            RequestClose();
        }
    }

    /// The request, for the first answer only. While the screen is still opening it could not close, so none counts.
    std::optional<UnlockRequest> TakeRequest()
    {
        return State() == UIScreenState::Opened ? std::exchange(m_UnlockRequest, std::nullopt) : std::nullopt;
    }

    void OnCancelClick()
    {
        if (const std::optional<UnlockRequest> request = TakeRequest()) {
            // Both callbacks are optional, and an empty std::function would throw if called.
            if (request->OnUnlockedCanceled) {
                request->OnUnlockedCanceled();
            }
            RequestClose();
        }
    }

    void OnUnlockClick()
    {
        if (std::optional<UnlockRequest> request = TakeRequest()) {
            m_Unlock = Run(Unlock(std::move(*request)));
        }
    }

    // Takes the request by value, because the coroutine has to own it across the wait, when
    // m_UnlockRequest is already empty.
    Task<> Unlock(UnlockRequest request)
    {
        Dispatcher::Dispatch(OnCoinAnimation{
            .UseCoins = true, .Amount = request.Price, .Delay = 1250, .SourceAnchor = m_CostLabel->Object()});
        // Gives the coin animation time to play, so the sender's callback comes 2.5 seconds after
        // the press.
        co_await Delay(2500ms);
        if (request.OnUnlocked) {
            // Wrapped so that a failure in the sender's callback doesn't keep the screen from
            // closing.
            LogFailures([&] { request.OnUnlocked(request.UnlockInfo); });
        }
        RequestClose();
    }

    Ref<Button> m_BackButton = Bind<Button>("CloseButton");
    Ref<Button> m_UnlockButton = Bind<Button>("UnlockButton");
    Ref<Button> m_CancelUnlockButton = Bind<Button>("CancelUnlockButton");
    Ref<SceneObject> m_BoneContainer = Bind("BoneContainer");
    Ref<Image> m_BoneLogoImg = Bind<Image>("BoneLogoImg");
    Ref<SceneObject> m_OtherContainer = Bind("OtherContainer");
    Ref<Image> m_OtherLogoImg = Bind<Image>("OtherLogoImg");
    Ref<MultiLabel> m_CostLabel = Bind<MultiLabel>("CostLabel");
    /// Empty once it has been answered.
    std::optional<UnlockRequest> m_UnlockRequest;
    // Covers the time from the press on unlock until the close is requested; the back key checks
    // it.
    TaskHandle m_Unlock;
};

} // namespace

PIPSTONE_COMPONENT(UIUnlockConfirmationScreen);

} // namespace Pipstone
