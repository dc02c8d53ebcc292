/*
 * Fills the box from a ShowMessageBoxEvent and carries the chosen action over to the end of the
 * closing. Show stores both actions, a click copies one of them into m_ToExecuteOnExit and asks to
 * close, and OnCloseFinished calls it. A closing that no button caused finds that member empty and
 * runs nothing.
 */
#include "framework/navigation/UIPanel.h"
#include "framework/widgets/MultiLabel.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

/// The message box. The pressed button's action runs once, after the box has gone: in the frame that draws it gone,
/// so that what the action starts is already moving there, and what the box dimmed never stands bright in between.
class UIMessagePanel final : public UIAnimatedPanel {
public:
    UIMessagePanel() : UIAnimatedPanel(TimelinePlayer::Ending::WithItsLastFrame) {}

    PanelID ID() const override { return PanelID::Message; }

    void Refresh(const FluxEvent& fluxEvent) override
    {
        UIAnimatedPanel::Refresh(fluxEvent);
        if (const auto* request = fluxEvent.As<ShowMessageBoxEvent>()) {
            Show(*request);
        }
    }

    void RequestClose() override
    {
        UIAnimatedPanel::RequestClose();
        AudioManager::CloseClick();
    }

private:
    void Initialize() override
    {
        UIAnimatedPanel::Initialize();
        m_OkButton->Clicked.Connect(this, &UIMessagePanel::OnOkClick);
        m_CancelButton->Clicked.Connect(this, &UIMessagePanel::OnCancelClick);
    }

    void OnCloseFinished() override
    {
        // Taken out before the action runs, so that the member is already empty if the action asks
        // for another box.
        const auto action = std::exchange(m_ToExecuteOnExit, nullptr);
        UIAnimatedPanel::OnCloseFinished();
        // A button may have no action, and calling an empty std::function throws.
        if (action) {
            action();
        }
    }

    void Show(const ShowMessageBoxEvent& request)
    {
        using enum LocalizationKeyEnum;
        m_OkAction = request.OkAction;
        m_CancelAction = request.CancelAction;
        m_MessageMulti->SetLocalizedText(request.MessageText);
        // None stands for the usual caption, here and on the cancel button.
        m_OkButtonMulti->SetLocalizedText(request.OkButtonText == None ? OK : request.OkButtonText);
        m_CancelMulti->SetLocalizedText(request.CancelButtonText == None ? CANCEL : request.CancelButtonText);
        // Shown when there is something to cancel or the request insists on it. With neither, OK
        // stands alone.
        m_CancelButton->SetActive(request.ForceCancel || request.CancelAction);
    }

    void OnOkClick()
    {
        AudioManager::MenuClick();
        // Set before the request to close, since OnCloseFinished reads it at the end of that
        // closing.
        m_ToExecuteOnExit = m_OkAction;
        RequestClose();
    }

    void OnCancelClick()
    {
        AudioManager::CloseClick();
        m_ToExecuteOnExit = m_CancelAction;
        RequestClose();
    }

    Ref<MultiLabel> m_MessageMulti = Bind<MultiLabel>("Message");
    Ref<MultiLabel> m_OkButtonMulti = Bind<MultiLabel>("OkButton");
    Ref<MultiLabel> m_CancelMulti = Bind<MultiLabel>("CancelButton");
    Ref<Button> m_OkButton = Bind<Button>("OkButton");
    Ref<Button> m_CancelButton = Bind<Button>("CancelButton");
    std::function<void()> m_OkAction;
    std::function<void()> m_CancelAction;
    std::function<void()> m_ToExecuteOnExit;
};

PIPSTONE_COMPONENT(UIMessagePanel);

} // namespace Pipstone
