/*
 * Shares an invitation made for the account that is signed in at the click. Share asks the cloud
 * function for it, and ShareLink shortens the link, checks the account again and shares the text.
 * A failure in either step ends in the same message to the player.
 */
#include "config/Hawk.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "online/backend/CloudFunctions.h"
#include "platform/FirebaseAuth.h"
#include "screens/online/LinkSharing.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

/// Shares a link that earns the player coins for each friend who starts the game with it.
class UIInviteFriendScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::InviteFriend; }

private:
    void OnCreate() override
    {
        UIAnimatedScreen::OnCreate();
        m_BackButton->Clicked.Connect(this, &UIInviteFriendScreen::RequestClose);
        m_ShareButton->Clicked.Connect(this, [this] {
            // Ignores clicks while an invitation is being made or shared, so they do not ask for
            // several at once.
            if (!m_Sharing.IsRunning()) {
                AudioManager::MenuClick();
                m_Sharing = Run(Share());
            }
        });
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        // Read from the configuration at each opening, so the label shows the reward in force at
        // that moment.
        m_FriendJoinRewardLabel->SetLocalizedText(LocalizationKeyEnum::FRIEND_JOINED_REWARD,
                                                  Hawk::MatchConfig().FriendInviteReward);
        UIAnimatedScreen::OnBeginOpen(layer, payload);
    }

    /// The invitation rewards the account that asked for it, whoever signs in while it is made.
    static Task<> Share()
    {
        // Kept from before the first wait. Reading it again later could pair the invitation with
        // an account that signed in meanwhile.
        const std::string account = FirebaseAuth::CurrentUserId();
        // With an empty ID the cloud function is not called, and a default result goes to the
        // check below.
        const FunctionResult invitation =
            account.empty() ? FunctionResult() : co_await GenInvitationFunction::GenInvitation(account);
        if (!invitation.Ok) {
            ShowShareFailed();
            co_return;
        }
        // Passing the account makes ShareLink refuse when another one is signed in by then, or
        // when the link could not be shortened. The text takes no arguments beyond the link.
        co_await ShareLink({.Path = "/invite=" + invitation.Body,
                            .Text = LocalizationKeyEnum::SH_INVFRIEND_TEXT,
                            .Title = LocalizationKeyEnum::SH_INVFRIEND_TITLE,
                            .ClickEvent = "InviteFriendShareClicked",
                            .OutcomeEvent = "FriendInviteSharing",
                            .Account = account});
    }

    Ref<Button> m_BackButton = Bind<Button>("CloseButton");
    Ref<Button> m_ShareButton = Bind<Button>("ShareButton");
    Ref<MultiLabel> m_FriendJoinRewardLabel = Bind<MultiLabel>("FriendJoinRewardLabel");
    TaskHandle m_Sharing;
};

PIPSTONE_COMPONENT(UIInviteFriendScreen);

} // namespace Pipstone
