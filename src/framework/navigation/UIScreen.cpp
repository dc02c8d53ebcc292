/*
 * Leads a screen of the stack through its states as events arrive, and reports back through the
 * dispatcher. An opening event can open a closed screen, give focus back to a hidden one, or take
 * it from an opened one that is no longer active. Both transitions end in a callback, which sets
 * the resting state before it dispatches the completion. Whether the screen is active or visible
 * is asked of the store at that moment, not read from the event.
 */
#include "framework/navigation/UIScreen.h"

#include "framework/navigation/NavigationStore.h"

#include <algorithm>

namespace Pipstone {
namespace {

/// Keeps a part of a screen above or below the screen's other parts by its field `offset`.
class UICanvasSortOrderOverrider final : public BaseMonoObserver {
    void OnCreate() override { NavigationStore::Instance()->RegisterObserver(this); }

    // The order is set at each opening of the enclosing screen. The opening of another screen
    // leaves it alone, and so does a part that has no screen above it.
    void Refresh(const FluxEvent& fluxEvent) override
    {
        const auto* opening = fluxEvent.As<BeginOpeningScreenEvent>();
        const Ref<UIScreen> screen = opening ? Object()->GetComponentInParent<UIScreen>() : nullptr;
        if (screen && screen->ID() == opening->ScreenID) {
            // An order counts among siblings, so it is relative to the screen's own already.
            Object()->SetSortingOrder(m_Offset);
        }
    }

    int m_Offset = Object()->Field<int>("offset");
};

} // namespace

PIPSTONE_COMPONENT(UICanvasSortOrderOverrider);

void UIScreen::OnCreate()
{
    if (!NavigationStore::InstanceExists()) {
        throw std::logic_error("NavStore not initialized");
    }
    // Done before registering, which may open a default screen within the call and so use the
    // offset. With a layer step of 10 the offset ends up within 0 to 9. `LayerStep()` is at least
    // 1, so the upper bound never falls below the lower one, which `std::clamp` requires.
    m_LayerOffset = std::clamp(m_LayerOffset, 0, NavigationStore::Instance()->LayerStep() - 1);
    NavigationStore::Instance()->RegisterScreen(*this);
}

void UIScreen::OnDestroy()
{
    NavigationStore::Instance()->UnRegisterScreen(*this);
}

void UIScreen::Refresh(const FluxEvent& fluxEvent)
{
    if (const auto* opening = fluxEvent.As<BeginOpeningScreenEvent>()) {
        // An observer before this one may have navigated on, and made the event stale.
        if (!NavigationStore::Instance()->IsScreenActive(ID())) {
            // A screen that is still opening is passed over here: `FinishOpening` asks the store
            // again and settles it as `Hidden`.
            if (m_State == UIScreenState::Opened) {
                OnFocusLost();
            }
        } else if (opening->ScreenID == ID() && m_State == UIScreenState::Closed) {
            OnBeginOpen(opening->ScreenLayer + m_LayerOffset, opening->Payload);
        } else if (opening->ScreenID == ID() && m_State == UIScreenState::Hidden) {
            OnFocused();
        }
    } else if (const auto* closing = fluxEvent.As<BeginClosingScreenEvent>()) {
        if (closing->ScreenID != ID()) {
            // Another screen's closing can uncover this one, so only its `shown` field is brought
            // up to date; its state waits for an opening event.
            FollowVisibility();
            return;
        }
        if (closing->MakesWay) {
            // Under the one that opens in its place, and still over those below.
            Object()->SetSortingOrder(Layer() - 1);
        }
        OnBeginClose();
    } else if (const auto* opened = fluxEvent.As<OnOpeningScreenCompletedEvent>(); opened && opened->ScreenID != ID()) {
        FollowVisibility();
    } else if (fluxEvent.Is<OnBackButtonPressEvent>() && NavigationStore::Instance()->ActiveScreen().Get() == this &&
               m_State == UIScreenState::Opened) {
        // Only a settled screen answers. A press while the active screen is still opening or
        // already closing is dropped.
        OnBackButtonPress();
    }
}

void UIScreen::RequestClose()
{
    if (m_State == UIScreenState::Opened) {
        Dispatcher::Dispatch(NavigateBackEvent{});
    }
}

void UIScreen::OnBeginOpen(int layer, const std::any& /*payload*/)
{
    Object()->SetSortingOrder(layer);
    SetState(UIScreenState::Opening);
    PlayTransition("Open", [this] { FinishOpening(); });
}

void UIScreen::OnFocused()
{
    SetState(UIScreenState::Opened);
    Dispatcher::QueueEvent(OnScreenFocusedEvent{.ScreenID = ID()});
}

void UIScreen::OnFocusLost()
{
    SetState(UIScreenState::Hidden);
    Dispatcher::QueueEvent(OnScreenFocusLostEvent{.ScreenID = ID()});
}

void UIScreen::OnBeginClose()
{
    // Has to be read before the state changes. Afterwards it would be false for every screen, and
    // a hidden one would play "Close" like one on top.
    const bool wasHidden = m_State == UIScreenState::Hidden;
    SetState(UIScreenState::Closing);
    PlayTransition(wasHidden ? "" : "Close", [this] { FinishClosing(); });
}

void UIScreen::PlayTransition(std::string_view /*timeline*/, std::function<void()> finish)
{
    finish();
}

void UIScreen::SetState(UIScreenState state)
{
    m_State = state;
    Object()->SetField("interactable", state == UIScreenState::Opening || state == UIScreenState::Opened);
    // `Hidden` leaves the field as it is, because a covered screen may still be seen around the
    // one above it. `FollowVisibility` sets it from the store.
    if (state != UIScreenState::Hidden) {
        Object()->SetField("shown", state != UIScreenState::Closed);
    }
}

void UIScreen::FinishOpening()
{
    // The rating screen may open over one that is still opening.
    SetState(NavigationStore::Instance()->IsScreenActive(ID()) ? UIScreenState::Opened : UIScreenState::Hidden);
    Dispatcher::Dispatch(OnOpeningScreenCompletedEvent{.ScreenID = ID()});
    OnOpenFinished();
}

void UIScreen::FinishClosing()
{
    // All before the report, which may open this same screen again.
    SetState(UIScreenState::Closed);
    if (m_DestroyOnClose) {
        NavigationStore::Instance()->UnRegisterScreen(*this);
    }
    Dispatcher::Dispatch(OnClosingScreenCompletedEvent{.ScreenID = ID()});
    OnCloseFinished();
    // Destroyed last, since the report and `OnCloseFinished` still use this object. `OnDestroy`
    // unregisters too, so the store has to accept that call for a screen already taken out.
    if (m_DestroyOnClose) {
        Object()->Destroy();
    }
}

void UIScreen::FollowVisibility()
{
    // A closing screen stays shown until its own transition ends, even if the store no longer
    // counts it as visible; `FinishClosing` then hides it.
    if (m_State != UIScreenState::Closing) {
        Object()->SetField("shown", NavigationStore::Instance()->IsScreenVisible(ID()));
    }
}

void UIAnimatedScreen::PlayTransition(std::string_view timeline, std::function<void()> finish)
{
    m_Director->Play(timeline, std::move(finish));
}

} // namespace Pipstone
