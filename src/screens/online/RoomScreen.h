#pragma once

#include "engine/widgets/Controls.h"
#include "framework/navigation/UIScreen.h"
#include "match/events/GameParams.h"
#include "online/match/FirebaseMatchHandler.h"

namespace Pipstone {

/// What creating a room and joining one have in common: both make way for the lobby once the friends are paired, and
/// give the room up when they close.
class RoomScreen : public UIAnimatedScreen {
public:
    void RequestClose() override;

protected:
    /// Takes the names of the screen's analytics events.
    RoomScreen(std::string startedEvent, std::string canceledEvent);

    void OnCreate() override;
    void OnBeginClose() override;

    virtual void ShowFailure(MatchMakerResult result) = 0;

    FirebaseMatchHandler::MatchCallback MatchCallback() { return IfAlive(this, &RoomScreen::OnMatchStart); }
    FirebaseMatchHandler::FailureCallback FailureCallback() { return IfAlive(this, &RoomScreen::OnMatchStartFailed); }

    /// Sends a request to matchmaking once the server knows the profile as it is now, since the friend sees the
    /// player as the server does when they are paired. A failed upload leaves the level the server knew, and the
    /// request goes all the same.
    Task<> SendWithCurrentProfile(std::function<void()> request);

    bool IsLoading() const { return m_IsLoading; }
    /// Closes after a failure, which the player did not choose: no click, and no cancel is counted.
    void CloseAfterFailure() { UIAnimatedScreen::RequestClose(); }
    void SetLoading(bool isLoading);

private:
    void OnMatchStart(const MatchParams& matchParams);
    void OnMatchStartFailed(MatchMakerResult result);
    Task<> OpenLobby(GameParams params);

    Ref<Button> m_BackButton = Bind<Button>("CloseButton");
    std::string m_StartedEvent;
    std::string m_CanceledEvent;
    bool m_IsLoading = false;
};

} // namespace Pipstone
