/*
 * Lays out the bubble when a request opens the panel, then decides in each Update whether to close
 * or to follow the target. Time and touches count against the request's own settings. A blocker
 * goes up with each opening, and a message starts the task that lifts it after half a second.
 */
#include "engine/Display.h"
#include "engine/Input.h"
#include "framework/navigation/UIPanel.h"
#include "framework/widgets/MultiLabel.h"
#include "screens/panels/TutorialRequest.h"

namespace Pipstone {

/// Points at something, follows it, and explains it in a bubble.
class UITutorialPanel final : public UIPanel {
public:
    PanelID ID() const override { return PanelID::Tutorial; }

private:
    static constexpr int DefaultMessageHeight = 200;

    void OnBeginOpen(const std::any& payload) override
    {
        const auto* request = std::any_cast<TutorialRequest>(&payload);
        // A payload of another type gives the default request, which has no pointer and no message
        // and closes at a touch.
        m_CurrentRequest = request ? *request : TutorialRequest();
        m_StartTime = Clock::GameTime();
        UIPanel::OnBeginOpen(payload);

        const int height = m_CurrentRequest.MessageHeight > 0 ? m_CurrentRequest.MessageHeight : DefaultMessageHeight;
        const bool hasMessage = m_CurrentRequest.Message != LocalizationKeyEnum::None;
        m_Blocker->SetActive(true);
        // Hidden until Place has moved it, so that it does not appear at an earlier target.
        m_PointerRT->SetActive(false);
        m_MessageRT->SetSize({m_MessageRT->Size().X, static_cast<float>(height)});
        m_MessageRT->SetPosition(Display::Size() / 2);
        m_MessageRT->SetActive(hasMessage);
        m_MessageAnimator->SetBool("TutorialActive", hasMessage);
        // A task left from an earlier opening would lift the new blocker too soon: after reopening
        // within 400 ms, only 100 ms would remain.
        m_Unblocking.Cancel();
        if (hasMessage) {
            m_MessageMulti->SetLocalizedText(m_CurrentRequest.Message);
            m_Unblocking = Run(Unblock());
        }
    }

    void OnBeginClose() override
    {
        // Clearing the request also lets go of its reference to the target.
        m_CurrentRequest = {};
        m_MessageAnimator->SetBool("TutorialActive", false);
        UIPanel::OnBeginClose();
    }

    void Update() override
    {
        // Neither a touch nor the time limit closes the panel before it has fully opened.
        if (State() != UIPanelState::Opened) {
            return;
        }
        // The time runs from the beginning of the opening, so the opening itself uses up part of
        // the limit.
        const bool expired =
            m_CurrentRequest.TimeAlive > 0 && Clock::GameTime() - m_StartTime > Seconds(m_CurrentRequest.TimeAlive);
        if (expired || (m_CurrentRequest.CloseOnClick && Input::IsTouching())) {
            RequestClose();
        } else if (m_CurrentRequest.IsPointer && m_CurrentRequest.Target) {
            Place();
        }
    }

    void Place()
    {
        m_PointerRT->SetActive(true);
        m_PointerRT->SetCanvasPosition(m_CurrentRequest.Target->CanvasPosition());
        if (m_CurrentRequest.MessagePositioningType != TutorialMessagePositioningType::None) {
            // Half of each height, so that the two just touch when measured from their centres. A
            // pointer of 100 and a bubble of 200 give 150; with the pointer at Y 600, Above puts
            // the bubble at 450 and Bellow at 750.
            const float distance = (m_PointerRT->Size().Y + m_MessageRT->Size().Y) / 2;
            const bool above = m_CurrentRequest.MessagePositioningType == TutorialMessagePositioningType::Above;
            m_MessageRT->SetPosition(
                {m_MessageRT->Position().X, m_PointerRT->Position().Y + (above ? -distance : distance)});
        }
    }

    Task<> Unblock()
    {
        co_await RealDelay(500ms);
        m_Blocker->SetActive(false);
    }

    Ref<SceneObject> m_PointerRT = Bind("Pointer");
    Ref<SceneObject> m_MessageRT = Bind("Bubble");
    Ref<SceneObject> m_Blocker = Bind("Blocker");
    Ref<MultiLabel> m_MessageMulti = Bind<MultiLabel>("Message");
    Ref<Animator> m_MessageAnimator = Bind<Animator>("Bubble");
    TutorialRequest m_CurrentRequest;
    Seconds m_StartTime{};
    TaskHandle m_Unblocking;
};

PIPSTONE_COMPONENT(UITutorialPanel);

} // namespace Pipstone
