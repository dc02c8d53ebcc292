#pragma once

#include "engine/Animator.h"
#include "framework/flux/Observer.h"
#include "framework/navigation/NavigationEvents.h"

namespace Pipstone {

enum class UIPanelState { Closed, Closing, Opened, Opening };
enum class UIPanelPriority { Low, Medium, High, Tutorial, Critical, AboveAll };

/// An overlay above all screens. Its template is the kit's `PanelRoot`. An override of a hook calls the base.
class UIPanel : public BaseMonoObserver {
public:
    UIPanel();

    virtual PanelID ID() const = 0;
    UIPanelState State() const { return m_State; }

    void Refresh(const FluxEvent& fluxEvent) override;
    /// Does nothing unless the panel is opening or `Opened`.
    virtual void RequestClose();

protected:
    void OnCreate() final { Initialize(); }
    void OnDestroy() override;

    /// Registers the panel.
    virtual void Initialize();
    virtual void OnBeginOpen(const std::any& payload);
    virtual void OnBeginClose();
    virtual void OnOpenFinished();
    virtual void OnCloseFinished();

private:
    /// Plays the named transition, and calls `finish` at its end.
    virtual void PlayTransition(std::string_view timeline, std::function<void()> finish);

    void SetState(UIPanelState state);

    UIPanelState m_State = UIPanelState::Closed;
};

/// A panel that opens and closes with its template's timelines "Open" and "Close".
class UIAnimatedPanel : public UIPanel {
protected:
    /// `closing` says when what follows the close begins.
    explicit UIAnimatedPanel(TimelinePlayer::Ending closing = TimelinePlayer::Ending::AfterItsLastFrame)
        : m_Closing(closing)
    {}

private:
    void PlayTransition(std::string_view timeline, std::function<void()> finish) override;

    TimelinePlayer::Ending m_Closing;
    Ref<TimelinePlayer> m_Director = Object()->AddComponent<TimelinePlayer>();
};

} // namespace Pipstone
