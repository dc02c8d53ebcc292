/*
 * Takes a room code from a link or from the text field and asks the match handler to join that
 * room. Both ways meet in Join, which checks the length, turns the loading state on and sends the
 * request with the current profile. A linked code waits in m_RoomID until the screen has finished
 * opening. A typed one is trimmed first and, if its length is wrong, looked for inside the text of
 * an invitation.
 */
#include "base/Log.h"
#include "base/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "screens/online/RoomCode.h"
#include "screens/online/RoomScreen.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

LocalizationKeyEnum MessageFor(MatchMakerResult result)
{
    switch (result) {
    case MatchMakerResult::ServerMaintenance:
        return LocalizationKeyEnum::SERVER_MAINTENANCE;
    case MatchMakerResult::InvalidRoom:
        return LocalizationKeyEnum::ROOM_NOT_AVAILABLE;
    case MatchMakerResult::VersionMismatch:
        return LocalizationKeyEnum::ROOM_MISMATCH_VERSION;
    // A result without a message of its own reads as a failed connection, so the player still gets
    // an answer.
    default:
        return LocalizationKeyEnum::UNABLE_CONNECT;
    }
}

} // namespace

/// Joins a friend's room by its code, which is typed in or arrives from a link as the payload.
class UIJoinRoomScreen final : public RoomScreen {
public:
    UIJoinRoomScreen() : RoomScreen("GameStarted_JoinedRoom", "JoinRoom_Canceled") {}

    ScreenID ID() const override { return ScreenID::JoinRoom; }

private:
    void OnCreate() override
    {
        RoomScreen::OnCreate();
        m_JoinButton->Clicked.Connect(this, &UIJoinRoomScreen::JoinTypedCode);
        m_RoomIDField->Submitted.Connect(this, &UIJoinRoomScreen::JoinTypedCode);
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        // The payload must hold a std::string exactly. With another type, or with none, the cast
        // gives null and the field starts empty.
        const auto* linkedCode = std::any_cast<std::string>(&payload);
        m_RoomID = linkedCode ? *linkedCode : "";
        m_RoomIDField->SetText(m_RoomID);
        RoomScreen::OnBeginOpen(layer, payload);
    }

    void OnOpenFinished() override
    {
        if (m_RoomID.empty()) {
            m_RoomIDField->Focus();
        } else {
            Log::Info("[UIMatchRoomPopup] Received room id: {}", m_RoomID);
            // The exchange empties m_RoomID as it hands the code over, so one link leads to one
            // attempt.
            Join(std::exchange(m_RoomID, {}), "JoinRoom_Button_Deeplink");
        }
    }

    void JoinTypedCode()
    {
        // A pasted code often brings a space along, and a pasted invitation the words around its code.
        std::string code(Trim(m_RoomIDField->Text()));
        // The loading test keeps a repeated submit from sending a second request while the first
        // is under way.
        if (code.empty() || IsLoading()) {
            return;
        }
        // Text of the right length is taken as the code itself. If the search finds nothing, the
        // text goes on unchanged and Join reports it.
        if (Utf16Length(code) != RoomCodeLength) {
            if (std::optional<std::string> shared = RoomCodeInInvitation(code, Invitations())) {
                code = std::move(*shared);
                m_RoomIDField->SetText(code);
            }
        }
        AudioManager::MenuClick();
        Join(code, "JoinRoom_Button_Click");
    }

    /// The invitation that the room's creator shared, in each language that the creator's game may speak.
    const std::vector<std::string>& Invitations()
    {
        // Fetched at first need and then kept for later attempts.
        if (m_Invitations.empty()) {
            m_Invitations = LocalizationManager::Instance()->GetTextInEveryLanguage(LocalizationKeyEnum::SHARE_TEXT);
        }
        return m_Invitations;
    }

    void Join(const std::string& code, const std::string& analyticsEvent)
    {
        // Checked here as well because a linked code does not pass through JoinTypedCode.
        if (Utf16Length(code) != RoomCodeLength) {
            Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::INVALID_ROOM});
            return;
        }
        SetLoading(true);
        FirebaseAnalytics::LogEvent(analyticsEvent);
        // The code is captured by copy, since both callers pass a string that ends with their own
        // call.
        Run(SendWithCurrentProfile(
            [this, code] { FirebaseMatchHandler::Instance()->JoinRoom(code, MatchCallback(), FailureCallback()); }));
    }

    void ShowFailure(MatchMakerResult result) override
    {
        Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = MessageFor(result)});
    }

    Ref<Button> m_JoinButton = Bind<Button>("JoinButton");
    Ref<TextField> m_RoomIDField = Bind<TextField>("RoomIDField");
    /// A code from a link, until the screen has opened.
    std::string m_RoomID;
    std::vector<std::string> m_Invitations;
};

PIPSTONE_COMPONENT(UIJoinRoomScreen);

} // namespace Pipstone
