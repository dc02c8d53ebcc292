/*
 * Leads a panel through its states in answer to events, and reports each finished step through the
 * dispatcher. An opening or closing event that carries this panel's ID sets the passing state and
 * starts a transition; the callback given to that transition sets the resting state and dispatches
 * the completion. The plain panel calls the callback at once, while `UIAnimatedPanel` hands it to
 * a timeline player.
 */
#include "framework/navigation/UIPanel.h"

#include "framework/navigation/NavigationStore.h"

namespace Pipstone {
namespace {

/// A panel answers from the start of its opening, so that a quick tap on a button is not lost, and a tap that closes it
/// cuts the opening short.
bool IsTakingInput(UIPanelState state)
{
    return state == UIPanelState::Opening || state == UIPanelState::Opened;
}

} // namespace

UIPanel::UIPanel()
{
    const auto name = Object()->Field<std::string>("priority");
    const std::optional<UIPanelPriority> priority = ParseEnum<UIPanelPriority>(name);
    if (!priority) {
        throw TemplateError("There is no panel priority called " + name);
    }
    // The enumerator's own number is the sorting order, from 0 for `Low` to 5 for `AboveAll`, so
    // moving a name within the enum restacks the panels.
    Object()->SetSortingOrder(static_cast<int>(*priority));
}

void UIPanel::Initialize()
{
    if (!NavigationStore::InstanceExists()) {
        throw std::logic_error("[UIPanel] NavStore not initialized");
    }
    NavigationStore::Instance()->RegisterPanel(*this);
}

void UIPanel::OnDestroy()
{
    NavigationStore::Instance()->UnRegisterPanel(*this);
}

void UIPanel::Refresh(const FluxEvent& fluxEvent)
{
    if (const auto* opening = fluxEvent.As<BeginOpeningPanelEvent>(); opening && opening->PanelID == ID()) {
        OnBeginOpen(opening->Payload);
    } else if (const auto* closing = fluxEvent.As<BeginClosingPanelEvent>(); closing && closing->PanelID == ID()) {
        OnBeginClose();
    }
}

void UIPanel::RequestClose()
{
    if (IsTakingInput(m_State)) {
        Dispatcher::Dispatch(ClosePanelEvent{.PanelID = ID()});
    }
}

void UIPanel::OnBeginOpen(const std::any& /*payload*/)
{
    SetState(UIPanelState::Opening);
    // The state has to be set before this call. The plain transition runs its callback inside it,
    // and a later `Opening` would overwrite `Opened`.
    PlayTransition("Open", [this] {
        SetState(UIPanelState::Opened);
        OnOpenFinished();
    });
}

void UIPanel::OnBeginClose()
{
    SetState(UIPanelState::Closing);
    PlayTransition("Close", [this] {
        SetState(UIPanelState::Closed);
        OnCloseFinished();
    });
}

void UIPanel::OnOpenFinished()
{
    Dispatcher::Dispatch(OnOpeningPanelCompletedEvent{.PanelID = ID()});
}

void UIPanel::OnCloseFinished()
{
    Dispatcher::Dispatch(OnClosingPanelCompletedEvent{.PanelID = ID()});
}

void UIPanel::PlayTransition(std::string_view /*timeline*/, std::function<void()> finish)
{
    finish();
}

void UIPanel::SetState(UIPanelState state)
{
    m_State = state;
    // A closing panel is still `shown` but no longer `interactable`: its transition can be seen,
    // and a tap during it has no effect.
    Object()->SetField("interactable", IsTakingInput(state));
    Object()->SetField("shown", state != UIPanelState::Closed);
}

void UIAnimatedPanel::PlayTransition(std::string_view timeline, std::function<void()> finish)
{
    m_Director->Play(timeline, std::move(finish),
                     timeline == "Close" ? m_Closing : TimelinePlayer::Ending::AfterItsLastFrame);
}

} // namespace Pipstone
