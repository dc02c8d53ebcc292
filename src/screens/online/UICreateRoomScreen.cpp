/*
 * Lets the player choose a mode, requests a room for it and then shows the room's code for
 * sharing. The "hasRoom" field switches between the two stages, and ShowRoom keeps it in step with
 * the stored code and the label. CreateRoom sends the request through the base class, which also
 * handles the start of the match and its failure. Each opening begins again at the choice of a
 * mode.
 */
#include "framework/widgets/MultiLabel.h"
#include "profile/Player.h"
#include "screens/online/LinkSharing.h"
#include "screens/online/RoomScreen.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

/// Picks a mode, opens a room and shows its code until a friend joins.
class UICreateRoomScreen final : public RoomScreen {
public:
    UICreateRoomScreen() : RoomScreen("GameStarted_CreatedRoom", "CreateRoomResult_Canceled") {}

    ScreenID ID() const override { return ScreenID::CreateRoom; }

private:
    struct ModeToggle {
        DominoMode Mode;
        // The type is qualified because the member bears the same name inside this struct.
        Ref<Pipstone::Toggle> Toggle;
    };

    void OnCreate() override
    {
        RoomScreen::OnCreate();
        for (const ModeToggle& entry : m_ModeToggles) {
            entry.Toggle->Clicked.Connect(this, [this, mode = entry.Mode] { SelectMode(mode); });
        }
        m_CreateButton->Clicked.Connect(this, &UICreateRoomScreen::CreateRoom);
        m_ShareButton->Clicked.Connect(this, [this] {
            // One sharing at a time: further clicks are ignored, without a sound, until the
            // running one has ended.
            if (!m_Sharing.IsRunning()) {
                AudioManager::MenuClick();
                m_Sharing = Run(Share());
            }
        });
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        // The same screen object can be opened again, so the mode, the code and the button of the
        // last visit are reset before the base class begins the opening.
        SelectMode(DominoMode::Draw);
        ShowRoom("");
        m_CreateButton->SetInteractable(true);
        RoomScreen::OnBeginOpen(layer, payload);
    }

    void SelectMode(DominoMode mode)
    {
        m_Mode = mode;
        // Sets all the toggles and not just the clicked one, so that one alone is on, even when
        // the selected one is clicked again.
        for (const ModeToggle& entry : m_ModeToggles) {
            entry.Toggle->SetIsOn(entry.Mode == mode);
        }
    }

    /// With no code, the screen offers the choice of a mode instead.
    void ShowRoom(const std::string& roomID)
    {
        m_RoomID = roomID;
        m_RoomIDLabel->SetText(roomID);
        Object()->SetField("hasRoom", !roomID.empty());
    }

    void CreateRoom()
    {
        AudioManager::MenuClick();
        SetLoading(true);
        // Stays off until the next opening, which keeps a second click from requesting another
        // room.
        m_CreateButton->SetInteractable(false);
        // The mode is copied at the click, so choosing another during the upload does not alter
        // the request.
        Run(SendWithCurrentProfile([this, mode = static_cast<int>(m_Mode)] {
            FirebaseMatchHandler::Instance()->CreateRoom(mode, MatchCallback(), FailureCallback(),
                                                         IfAlive(this, &UICreateRoomScreen::OnRoomCreated));
        }));
    }

    void OnRoomCreated(const std::string& roomID)
    {
        ShowRoom(roomID);
        FirebaseAnalytics::LogEvent("RoomCreated");
        // The blocker goes once the code is on show, and the wait for the friend happens without
        // it.
        SetLoading(false);
    }

    void ShowFailure(MatchMakerResult /*result*/) override
    {
        // The base class has lifted the blocker by now. The screen closes when the player
        // confirms, and IfAlive covers the case that it has gone before that.
        Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::SERVER_MAINTENANCE,
                                                 .OkAction = IfAlive(this, [this] { CloseAfterFailure(); })});
    }

    Task<> Share()
    {
        // For room ABCDE the path is "/room=ABCDE" and the text gets the code as {1}, after the
        // link. No account is set, so the code can be shared even if no short link was made.
        const SharedLink link{.Path = "/room=" + m_RoomID,
                              .Text = LocalizationKeyEnum::SHARE_TEXT,
                              .FurtherArguments = {m_RoomID},
                              .Title = LocalizationKeyEnum::SHARE_TITLE,
                              .ClickEvent = "ShareClicked",
                              .OutcomeEvent = "CreateRoomSharing"};
        if (co_await ShareLink(link)) {
            Player::UnlockAchievement(AchievementType::INVITED_FRIEND);
        }
    }

    // The outer braces are for std::array and the inner ones for its elements. A new mode needs
    // its entry here and a larger size.
    std::array<ModeToggle, 3> m_ModeToggles{{{DominoMode::Draw, Bind<Toggle>("DrawToggle")},
                                             {DominoMode::Block, Bind<Toggle>("BlockToggle")},
                                             {DominoMode::AllFives, Bind<Toggle>("FivesToggle")}}};
    Ref<Button> m_CreateButton = Bind<Button>("CreateButton");
    Ref<Button> m_ShareButton = Bind<Button>("ShareButton");
    Ref<MultiLabel> m_RoomIDLabel = Bind<MultiLabel>("RoomIDLabel");
    DominoMode m_Mode = DominoMode::Draw;
    std::string m_RoomID;
    TaskHandle m_Sharing;
};

PIPSTONE_COMPONENT(UICreateRoomScreen);

} // namespace Pipstone
