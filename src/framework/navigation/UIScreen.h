#pragma once

#include "engine/Animator.h"
#include "framework/flux/Observer.h"
#include "framework/navigation/NavigationEvents.h"

namespace Pipstone {

/// `Hidden` is open, but below another screen.
enum class UIScreenState { Closed, Closing, Opened, Opening, Hidden };

/// A screen of the stack. Its template is the kit's `ScreenRoot`. An override of a hook calls the base.
class UIScreen : public BaseMonoObserver {
public:
    virtual ScreenID ID() const = 0;
    /// The default screen opens as soon as it exists, and stays at the bottom.
    virtual bool IsDefault() const { return false; }

    UIScreenState State() const { return m_State; }
    bool IsPopup() const { return m_IsPopup; }
    bool AlwaysActive() const { return m_AlwaysActive; }
    int Layer() const { return Object()->SortingOrder(); }

    void Refresh(const FluxEvent& fluxEvent) override;
    /// Does nothing unless the screen is `Opened`.
    virtual void RequestClose();

protected:
    /// Registers the screen, which opens a default one: that calls it last.
    void OnCreate() override;
    void OnDestroy() override;

    virtual void OnBackButtonPress() { RequestClose(); }
    virtual void OnBeginOpen(int layer, const std::any& payload);
    virtual void OnFocused();
    virtual void OnFocusLost();
    virtual void OnBeginClose();
    virtual void OnOpenFinished() {}
    virtual void OnCloseFinished() {}

private:
    friend class UIAnimatedScreen;

    /// Plays the named transition, and calls `finish` at its end.
    virtual void PlayTransition(std::string_view timeline, std::function<void()> finish);

    void SetState(UIScreenState state);
    void FinishOpening();
    void FinishClosing();
    void FollowVisibility();

    bool m_IsPopup = Object()->Field<bool>("isPopup");
    bool m_DestroyOnClose = Object()->Field<bool>("destroyOnClose");
    bool m_AlwaysActive = Object()->Field<bool>("alwaysActive");
    int m_LayerOffset = Object()->Field<int>("layerOffset");
    UIScreenState m_State = UIScreenState::Closed;
};

/// A screen that opens and closes with its template's timelines "Open" and "Close".
class UIAnimatedScreen : public UIScreen {
private:
    void PlayTransition(std::string_view timeline, std::function<void()> finish) override;

    Ref<TimelinePlayer> m_Director = Object()->AddComponent<TimelinePlayer>();
};

} // namespace Pipstone
