/*
 * Exercises the profile, account, report and reward screens, with much of the weight on which
 * account a payment belongs to. Three fixtures build on each other: the first works without a
 * server, the second signs in on one and moves to and from a social account, and the third begins
 * signed in socially, with that account's ID and coins noted. The third fixture's tests change the
 * account while a payment is under way and then compare both accounts. A change counts as finished
 * only when the new account's copy has arrived, since a balance read earlier may still be the
 * other account's.
 */
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "match/store/DominoStore.h"
#include "online/backend/CloudFunctions.h"
#include "online/backend/FacebookManager.h"
#include "online/backend/FirebaseBridge.h"
#include "platform/Desktop.h"
#include "platform/FirebaseAuth.h"
#include "platform/SocialLogin.h"
#include "profile/Player.h"
#include "profile/ServerProfile.h"
#include "profile/missions/MissionManager.h"
#include "screens/profile/UIStatisticsPanel.h"
#include "screens/rewards/CoinRewardInfo.h"
#include "screens/rewards/UICoinRewardScreen.h"
#include "shell/events/GlobalEvents.h"
#include "support/EventRecorder.h"
#include "support/StartedGameTest.h"
#include "support/TestServer.h"

namespace Pipstone {
namespace {

using enum LocalizationKeyEnum;

TEST(WonShareTest, RoundsTiesToEvenAndStaysAPercentage)
{
    struct Case {
        int Won;
        int Played;
        int Share;
    };
    // 1 of 8 is 12.5 percent and goes to the even 12, while 3 of 8 is 37.5 and goes to the even
    // 38. Nothing won of nothing played is 0, but wins without games give 100. Results outside the
    // range are held at its ends: -2 of 5 gives 0, and 9 of 4, which is 225 percent, gives 100.
    for (const auto [won, played, share] :
         {Case{1, 8, 12}, {3, 8, 38}, {0, 0, 0}, {-2, 5, 0}, {3, 0, 100}, {9, 4, 100}}) {
        EXPECT_EQ(UIStatisticsPanel::WonShare({.PlayedGames = played, .GamesWon = won}), share) << won << "/" << played;
    }
}

class ProfileScreensTest : public StartedGameTest {
protected:
    // Writes the text straight into the field instead of typing it, so it does not matter which
    // field has the focus.
    static void Fill(std::string_view field, std::string text)
    {
        NavigationStore::Instance()->ActiveScreen()->Object()->Find(field)->SetField("text", std::move(text));
    }

    static void ExpectMessage(LocalizationKeyEnum key)
    {
        // Fifteen seconds leave room for a request that has to fail first. A message that never
        // comes is recorded as a failure, but the test goes on.
        EXPECT_TRUE(StepUntil([] { return Shows("OkButton"); }, 15s));
        Step(0.4s);
        EXPECT_EQ(TextOf("Message"), Localize(key));
        // Closes the message, so that the caller's next tap reaches the screen beneath it.
        Tap("OkButton");
    }

    static bool IsLoading() { return NavigationStore::Instance()->IsPanelActive(PanelID::Loading); }
};

TEST_F(ProfileScreensTest, AFoundCountryEarnsARewardThatComesFirstAndIsPaidOnce)
{
    Tap("ProfileButton");
    EXPECT_FALSE(Shows("AchievementWarn"));
    Tap("ChangeCountryButton");
    // Only part of the name, in capitals and with accents that do not belong there. The search
    // must still bring up the row whose code is pt.
    Puppeteer::Type("PÖRTÚG");
    StepFrames(2);
    Tap("Row");
    ASSERT_TRUE(Reaches(ScreenID::User));
    EXPECT_TRUE(EqualsIgnoreCase(Player::Country(), "pt"));
    EXPECT_TRUE(Shows("AchievementWarn"));

    const int coins = Player::Coins();
    const EventRecorder events;
    Step(4s);
    Tap("AchievementsButton");
    Tap("ClaimButton");
    // Paid once means three things here: the button is gone, the balance is up by 50, and a single
    // coin animation was announced.
    EXPECT_FALSE(Shows("ClaimButton"));
    EXPECT_EQ(Player::Coins(), coins + 50);
    EXPECT_EQ(events.Heard<OnCoinAnimation>().size(), 1);
    Tap("CloseButton");
    EXPECT_FALSE(Shows("AchievementWarn"));
}

TEST_F(ProfileScreensTest, WithoutAnAccountNothingIsRenamedOrSignedIn)
{
    Tap("ProfileButton");
    Tap("FacebookButton");
    ExpectMessage(UNABLE_CONNECT);
    Tap("ChangeUserNameButton");
    // Fifty characters are typed, but the field keeps 35 of them, as its text shows after the
    // request has failed.
    Puppeteer::Type(std::string(50, 'a'));
    Tap("ApplyButton");
    ExpectMessage(UNABLE_CONNECT);
    EXPECT_EQ(
        NavigationStore::Instance()->ActiveScreen()->Object()->Find("NameField")->Field<std::string>("text").size(),
        35);
}

TEST_F(ProfileScreensTest, AFailedReportStaysOnShowPastTheTimerOfAnEarlierMessage)
{
    Open(ScreenID::ReportIssue);
    // The empty form brings a complaint whose timer is still running when the second attempt
    // fails. Four seconds later that timer must not have cleared the newer message.
    Tap("SendButton");
    EXPECT_EQ(TextOf("ResultLabel"), Localize(INVALID_DESCRIPTION));
    Fill("EmailField", " me@example.org ");
    Fill("DescriptionField", "It froze");
    Tap("SendButton");
    Step(4s);
    EXPECT_EQ(TextOf("ResultLabel"), Localize(UNABLE_CONNECT));
    // The address is remembered without its outer spaces, even though the report could not be
    // sent.
    EXPECT_EQ(Hawk::Email(), "me@example.org");
    EXPECT_FALSE(IsLoading());
}

class SignedInScreensTest : public ProfileScreensTest {
protected:
    SignedInScreensTest() { SignInOn(m_Server.Url()); }

    /// Signs in to a social account through the profile screen, and lets the home screen settle. `meanwhile` runs as
    /// the dialog opens.
    static void SignInSocially(const std::function<void()>& meanwhile = [] {})
    {
        Tap("ProfileButton");
        Tap("FacebookButton");
        ASSERT_TRUE(StepUntil([] { return Shows("Passphrase"); }));
        // The dialog is open but nothing has been entered, so whatever runs here still acts on the
        // account that is about to be left.
        meanwhile();
        Step(0.4s);
        Puppeteer::Type("Marta");
        Puppeteer::Tap("Passphrase");
        Puppeteer::Type("a long passphrase");
        Tap("SignInButton");
        ASSERT_TRUE(Reaches(ScreenID::Main));
        EXPECT_TRUE(FacebookManager::IsUserLogged());
        Step(3s);
    }

    static void SignOutSocially()
    {
        Tap("ProfileButton");
        Tap("FacebookButton");
        // Both halves are needed. During the change there may be no user at all, and the absence
        // of a social login alone would already pass then.
        EXPECT_TRUE(StepUntil([] { return FirebaseAuth::CurrentUser() && !FacebookManager::IsUserLogged(); }));
    }

    TestServer m_Server;
};

TEST_F(SignedInScreensTest, ANameIsCheckedAndTrimmedAndChangesOnlyWithTheServer)
{
    Open(ScreenID::UserName);
    // With its spaces the first name would have five characters. It is refused for its size
    // because trimming comes first and leaves two, while the three letters of Ana pass further
    // down.
    for (const auto& [name, message] : {std::pair{" ab  ", INVALID_NAME_SIZE}, {"a SHIT b", INVALID_NAME}}) {
        Fill("NameField", name);
        Tap("ApplyButton");
        ExpectMessage(message);
    }
    Fill("NameField", "  Ana ");
    Tap("ApplyButton");
    ASSERT_TRUE(Reaches(ScreenID::Main));
    EXPECT_EQ(TextOf("NameLabel"), "Ana");

    // With the server gone the rename has to fail as a whole: the old name stays, and the loading
    // panel does not remain over the screen.
    m_Server.Kill();
    Open(ScreenID::UserName);
    Fill("NameField", "Bruno");
    Tap("ApplyButton");
    ExpectMessage(UNABLE_CONNECT);
    EXPECT_TRUE(Reaches(ScreenID::Main));
    EXPECT_EQ(Player::Name(), "Ana");
    EXPECT_FALSE(IsLoading());
}

TEST_F(SignedInScreensTest, TheSocialButtonSignsInAndOut)
{
    SignInSocially();
    SignOutSocially();
}

TEST_F(SignedInScreensTest, SigningOutSendsTheSocialAccountItsNewestCoinsFirst)
{
    SignInSocially();
    // A copy of the session, kept because signing out replaces the current user. It is needed
    // below to ask the server on this account's behalf.
    const FirebaseUser social = *FirebaseAuth::CurrentUser();
    const int coins = Player::Coins() + 700;
    // The sign-out follows at once, so it has to upload these coins itself before the account is
    // left.
    Player::AddCoins(700);
    SignOutSocially();
    Step(3s);
    EXPECT_EQ(Player::Coins(), Hawk::StartingCoins());

    const FirebaseUser device = *FirebaseAuth::CurrentUser();
    // Borrows the social account's session for one request and then puts the device's back. The
    // answer is the server's own copy, which the balance held locally could not prove.
    FirebaseAuth::Restore(social);
    const FunctionResult copy = Await(GetUserInfoFunction::GetUserInfo());
    FirebaseAuth::Restore(device);
    EXPECT_EQ(FromJson<UserInfoData>(copy.Body).Coins, coins);
}

TEST_F(SignedInScreensTest, ASignInToASocialAccountLeavesTheDevicesAccountWhatItGainedSinceItsLastUpload)
{
    SignInSocially();
    SignOutSocially();
    Step(3s);
    const int device = Player::Coins();

    // A gift paid while the sign-in dialog is open, which the automatic upload has not sent yet.
    SignInSocially([] { Player::AddCoins(304); });
    // The gift belongs to the device's account, so it must not be carried over into the balance
    // that the social account shows.
    EXPECT_NE(Player::Coins(), device + 304);

    SignOutSocially();
    Step(3s);
    // Checked in the local profile first and then in the server's copy, as a gift kept only on the
    // device would satisfy the first check alone.
    EXPECT_EQ(Player::Coins(), device + 304);
    EXPECT_EQ(FromJson<UserInfoData>(Await(GetUserInfoFunction::GetUserInfo()).Body).Coins, device + 304);
}

TEST_F(SignedInScreensTest, AnInvitationThatFailsSaysSoAndLeavesNoLinkOfAnotherAccountToPaste)
{
    // `meanwhile` runs straight after the tap, before the link has been made, so it can change the
    // account while the request is under way.
    const auto share = [](const std::function<void()>& meanwhile) {
        Open(ScreenID::InviteFriend);
        ASSERT_TRUE(Reaches(ScreenID::InviteFriend));
        Puppeteer::Tap("ShareButton");
        meanwhile();
    };
    share([] {});
    ASSERT_TRUE(StepUntil([] { return Desktop::Clipboard().find("/l/") != std::string::npos; }));
    const std::string devicesLink = Desktop::Clipboard();
    const FirebaseUser device = *FirebaseAuth::CurrentUser();
    Dispatcher::Dispatch(NavigateMainScreenEvent{});
    ASSERT_TRUE(Reaches(ScreenID::Main));
    SignInSocially();

    // The server does not answer, or the account that asked is no longer signed in when its link is made.
    for (const bool isServerDown : {true, false}) {
        SCOPED_TRACE(isServerDown);
        if (isServerDown) {
            m_Server.Kill();
        }
        share([&] {
            if (!isServerDown) {
                FirebaseAuth::Restore(device);
            }
        });
        ExpectMessage(SHARE_FAILED);
        // The clipboard still held the device's link when the share began, so it has to be emptied
        // and not merely left without a new link.
        EXPECT_EQ(Desktop::Clipboard(), "") << "The link of the device's account was left to paste";
        // Puts the old link back, so the second pass also starts with something that has to be
        // cleared.
        Await(Desktop::Share(devicesLink));
        if (isServerDown) {
            // Brought up again so that the failure of the second pass comes from the change of
            // account and not from the server.
            m_Server.Start();
        }
        Dispatcher::Dispatch(NavigateMainScreenEvent{});
        ASSERT_TRUE(Reaches(ScreenID::Main));
    }
}

/// The social account's coins are paid into its own copy alone, however the device's account comes in meanwhile.
class PaidToTheirAccountTest : public SignedInScreensTest {
protected:
    // Both values are noted only after the sign-in has settled. The tests build their expected
    // balances on m_SocialCoins, so it must not be updated later.
    PaidToTheirAccountTest()
    {
        SignInSocially();
        m_Social = FirebaseAuth::CurrentUserId();
        m_SocialCoins = Player::Coins();
    }

    /// Signs out as the profile screen does, which another screen may have opened over, and waits until the device's
    /// account is signed in again and its copy has arrived.
    void SignOutUnderAnotherScreen()
    {
        ASSERT_EQ(Await(Player::LogOutSocially()), AccountChange::Done);
        Dispatcher::QueueEvent(OnFirebaseLogout{});
        // A fatal assertion returns only from the function it stands in. This wrapper passes the
        // stop on, and the tests wrap their calls to these helpers for the same reason.
        ASSERT_NO_FATAL_FAILURE(AwaitTheDevicesCopy());
    }

    /// Signs in to the social account again under whatever screen is open, and waits until its copy is back.
    void SignInUnderAnotherScreen()
    {
        // Answers at once in place of the dialog, so no other screen opens over the one under
        // test. Name and passphrase must be those that SignInSocially types, or the wait for
        // m_Social's copy would fail.
        const FacebookManager::Dialog marta = [](std::string) -> Task<std::optional<SocialCredentials>> {
            co_return SocialCredentials{.Name = "Marta", .Passphrase = "a long passphrase"};
        };
        ASSERT_EQ(Await(Player::LogInSocially(marta)), AccountChange::Done);
        ASSERT_TRUE(StepUntil([this] { return Player::IsCopyOf(m_Social); }));
    }

    /// No coins fly, as none that the events hold would change the balance that they land on. The counter shows it.
    static void ExpectNoFlight(const EventRecorder& events)
    {
        // Looks at all that the recorder has heard since it was made, so a caller has to create it
        // after any flight that is allowed.
        for (const OnCoinAnimation& flight : events.Heard<OnCoinAnimation>()) {
            ADD_FAILURE() << flight.Amount << " coins flew onto a balance of " << Player::Coins()
                          << ", which they did not change";
        }
        EXPECT_EQ(TextOf("CountLabel"), std::to_string(Player::Coins()));
    }

    /// Until the device's account is signed in again and its copy has arrived.
    static void AwaitTheDevicesCopy()
    {
        // The checks follow the stages of the change: somebody is signed in, it is not the social
        // account, and the local profile has become that user's copy. Their order matters too, as
        // the ID is asked for only once there is a user.
        ASSERT_TRUE(StepUntil([] {
            return FirebaseAuth::CurrentUser() && !FacebookManager::IsUserLogged() &&
                   Player::IsCopyOf(FirebaseAuth::CurrentUserId());
        }));
    }

    /// What an account has earned, as far as a match can change it.
    struct Standing {
        int Coins = 0;
        int Experience = 0;
        int GamesPlayed = 0;
        int GamesWon = 0;

        static Standing OfProfile()
        {
            // The values must follow the order of the fields above. They are all integers, so a
            // swapped pair would still compile and only show up as wrong standings.
            return {Player::Coins(), Player::Experience(), Player::TotalGames(), Player::TotalWins()};
        }
        bool operator==(const Standing&) const = default;
        // Used by the test library to print a standing when a comparison fails.
        friend std::ostream& operator<<(std::ostream& out, const Standing& standing)
        {
            return out << standing.Coins << " coins, " << standing.Experience << " experience, " << standing.GamesWon
                       << " of " << standing.GamesPlayed << " won";
        }
    };

    /// The social account's standing once it is signed in again, and that of the device's account before that.
    std::pair<Standing, Standing> StandingOfBoth()
    {
        // Has to be read before the sign-in, which replaces the profile with the social account's.
        // The device's account must therefore be signed in when this is called.
        const Standing device = Standing::OfProfile();
        EXPECT_TRUE(StepUntil([] { return Shows("ProfileButton"); }));
        Step(1s);
        SignInSocially();
        EXPECT_EQ(FirebaseAuth::CurrentUserId(), m_Social);
        return {Standing::OfProfile(), device};
    }

    // Leaves the social account signed in, as StandingOfBoth does, so it belongs at the end of a
    // test.
    std::pair<int, int> CoinsOfBoth()
    {
        const auto [social, device] = StandingOfBoth();
        return {social.Coins, device.Coins};
    }

    std::string m_Social;
    int m_SocialCoins = 0;
};

TEST_F(PaidToTheirAccountTest, AStakedMatchWhoseSessionTheServerEndsPaysItsPrizeExperienceAndWinToTheAccountThatStaked)
{
    // The win completes a mission, whose screen would come between.
    Hawk::MissionConfig().AutoViewEnabled = false;
    const Standing social = Standing::OfProfile();
    Dispatcher::Dispatch(StartGameEvent{.GameParams = {.MatchType = MatchType::RemoteRandom}});
    ASSERT_EQ(Player::Coins(), m_SocialCoins - 100);
    // The server takes the social account's session no more, and the next renewal of its token finds that out.
    FirebaseUser ended = *FirebaseAuth::CurrentUser();
    ended.RefreshToken = "ended by the server";
    FirebaseAuth::Restore(ended);
    // A forced renewal cannot make do with a token that is still at hand. It has to present the
    // spoiled refresh token and comes back with nothing.
    EXPECT_FALSE(Await(FirebaseAuth::TokenAsync(TokenRefresh::Forced)));
    ASSERT_NO_FATAL_FAILURE(AwaitTheDevicesCopy());
    const Standing device = Standing::OfProfile();

    // The match is ended without being played: the store gets its parameters directly, the
    // override settles the win, and the end event is dispatched by hand.
    DominoStore::Instance()->InitializeWithParams(
        {.MatchType = MatchType::RemoteRandom, .MatchParams = MatchParams{.P2Name = "Davi", .MaxScore = 100}});
    Dispatcher::Dispatch(GameDebugOverrideEndGame{.Win = true});
    GameEndedEvent end;
    end.MatchType = MatchType::RemoteRandom;
    end.PlayerWon = true;
    Dispatcher::Dispatch(end);
    Open(ScreenID::BetGameResults);
    Step(10s);
    // Experience that reached the device's copy would announce its new level there first.
    const bool isAnnounced = NavigationStore::Instance()->ActiveScreen()->ID() == ScreenID::LevelUp;
    EXPECT_FALSE(isAnnounced);
    // Closes the unexpected screen once the failure is recorded, so the balances can still be
    // checked in the same run.
    if (isAnnounced) {
        Puppeteer::PressBack();
        ASSERT_TRUE(Reaches(ScreenID::BetGameResults));
    }
    Tap("HomeButton");
    ASSERT_TRUE(Reaches(ScreenID::Main));
    // The 100 coins are the net gain: the stake took 100 off the noted balance, so the prize has
    // to bring 200. The device's standing must stay exactly as it was read before the win.
    const Standing won{.Coins = m_SocialCoins + 100,
                       .Experience = social.Experience + Hawk::MatchConfig().OnWinMatchXpReward,
                       .GamesPlayed = social.GamesPlayed + 1,
                       .GamesWon = social.GamesWon + 1};
    EXPECT_EQ(StandingOfBoth(), std::pair(won, device));
}

TEST_F(PaidToTheirAccountTest, ACoinScreensAdBonusGoesWithItsCoinsToTheAccountThatItOpenedFor)
{
    // Opened while the social account is signed in, which ties the 200 coins to it although the
    // claim comes after the change.
    Open(ScreenID::CoinReward, CoinRewardInfo{.Coins = 200, .Source = RewardSourceType::Daily});
    ASSERT_NO_FATAL_FAILURE(SignOutUnderAnotherScreen());
    const int device = Player::Coins();

    // The ad ends after the device's copy has arrived.
    auto* screen = dynamic_cast<UICoinRewardScreen*>(NavigationStore::Instance()->ActiveScreen().Get());
    // Null if the reward screen is no longer the active one, in which case the rest of the test
    // would have nothing to claim from.
    ASSERT_NE(screen, nullptr);
    screen->OnAdRewardReceived();
    const EventRecorder events;
    Tap("ClaimButton");
    Step(3s);
    ASSERT_TRUE(Reaches(ScreenID::Main));
    ExpectNoFlight(events);
    const int bonus = Hawk::AdsConfig().RewardedAd.RewardCoins;
    // The ad's bonus takes the same way as the coins it was added to, so the device's balance
    // stays as it was after the sign-out.
    EXPECT_EQ(CoinsOfBoth(), std::pair(m_SocialCoins + 200 + bonus, device));
}

TEST_F(PaidToTheirAccountTest, AMissionBonusGoesToTheAccountThatClaimedItWhoeverIsSignedInWhenItsCoinsLand)
{
    MissionManager::DebugSetMissionsComplete();
    Open(ScreenID::Missions, true);
    Puppeteer::PressBack();
    Step(7s);
    // Read after the wait, so experience gained up to now is part of the starting point and only
    // the bonus is added to it below.
    const Standing social = Standing::OfProfile();
    Puppeteer::Tap("BonusButton");
    // Measures how long the change of account takes. At two seconds or more the coins might land
    // before it, and the test would no longer cover a landing under the other account.
    const Ticks tapped = Clock::LocalTicks();
    ASSERT_NO_FATAL_FAILURE(SignOutUnderAnotherScreen());
    ASSERT_LT(Clock::LocalTicks() - tapped, 2 * TicksPerSecond) << "The bonus landed before the device's copy came";
    const Standing device = Standing::OfProfile();
    Step(5s);
    Puppeteer::PressBack();
    ASSERT_TRUE(Reaches(ScreenID::Main));
    Standing paid = social;
    paid.Coins = m_SocialCoins + MissionManager::BonusReward();
    paid.Experience += MissionManager::XpBonusReward();
    EXPECT_EQ(StandingOfBoth(), std::pair(paid, device));
}

TEST_F(PaidToTheirAccountTest, AGiftsScreenPaysTheAccountThatItWasCollectedForOrShowsNothing)
{
    ASSERT_TRUE(m_Server.GiveCoins(m_Social, 500));
    const EventRecorder events;
    Hawk::HasSeenPush() = true;
    FirebaseBridge::SetupMessaging();
    // Enough time for the gift to be collected, but not for its screen to open. The assertion
    // after the sign-out checks that this order held.
    Step(0.2s);
    // The device's copy arrives in the second between the gift and its screen.
    ASSERT_NO_FATAL_FAILURE(SignOutUnderAnotherScreen());
    ASSERT_TRUE(events.Heard<OnCoinAnimation>().empty()) << "The screen came before the device's copy";
    const int device = Player::Coins();
    Step(5s);
    ExpectNoFlight(events);
    // Nothing may reach the device's account, now or later. The 500 coins turn up only when the
    // social account is looked at again.
    EXPECT_EQ(Player::Coins(), device);
    EXPECT_EQ(CoinsOfBoth(), std::pair(m_SocialCoins + 500, device));
}

TEST_F(PaidToTheirAccountTest, CoinsPaidAsTheirAccountCameBackDoNotFlyAgainOnTheScreensThatWaitedMeanwhile)
{
    // The daily gift's screen stands open, and the screen of a gift from the operator waits behind it.
    Open(ScreenID::CoinReward, CoinRewardInfo{.Coins = 200, .Source = RewardSourceType::Daily});
    ASSERT_TRUE(m_Server.GiveCoins(m_Social, 500));
    {
        const EventRecorder kept;
        Hawk::HasSeenPush() = true;
        FirebaseBridge::SetupMessaging();
        // The account may change only after the gift's coins have been kept for their owner, so
        // the test waits for that event and not for a fixed time.
        ASSERT_TRUE(StepUntil([&] { return !kept.Heard<OnCoinGiftsKept>().empty(); }));
    }
    Step(1.5s);
    ASSERT_NO_FATAL_FAILURE(SignOutUnderAnotherScreen());
    ASSERT_NO_FATAL_FAILURE(SignInUnderAnotherScreen());
    // The account's copy came back with what it was owed.
    const int paid = m_SocialCoins + 700;
    EXPECT_EQ(Player::Coins(), paid);

    // Made only now, so it hears nothing but what the claim and the waiting screen set off.
    const EventRecorder events;
    Tap("ClaimButton");
    ASSERT_TRUE(Reaches(ScreenID::Main));
    Step(5s);
    // The gift's screen must not open late either, since its coins are already in the balance.
    EXPECT_EQ(NavigationStore::Instance()->ActiveScreen()->ID(), ScreenID::Main);
    ExpectNoFlight(events);
    EXPECT_EQ(Player::Coins(), paid);
}

TEST_F(SignedInScreensTest, AReportIsSentOnceHoweverOftenItsButtonIsPressed)
{
    const EventRecorder events;
    Open(ScreenID::SendLog, std::string("dump"));
    // Each pass meets one complaint and then fills the field it names, so the next pass gets one
    // field further. The pairs must keep the order in which the form checks its fields.
    for (const auto& [field, complaint] : {std::pair{"NameField", "Invalid Name"},
                                           {"IDField", "Invalid ID"},
                                           {"DescriptionField", "Invalid Description"}}) {
        Tap("SendButton");
        EXPECT_EQ(TextOf("ResultLabel"), complaint);
        Fill(field, "text");
    }
    const Ref<SceneObject> send = NavigationStore::Instance()->ActiveScreen()->Object()->Find("SendButton");
    // Both clicks reach the same object with no frame between them, so the screen has no chance to
    // close or redraw before the second.
    send->Invoke("clicked");
    send->Invoke("clicked");
    ASSERT_TRUE(Reaches(ScreenID::Main));
    // The loading panel is shown when a report goes out, so the number of times it was shown tells
    // how many were sent.
    EXPECT_EQ(std::ranges::count(events.Heard<ToggleLoadingPanelEvent>(), true, &ToggleLoadingPanelEvent::Show), 1);
}

} // namespace
} // namespace Pipstone
