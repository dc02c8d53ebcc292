#include "e2e/AccountsWorld.h"

namespace Pipstone {
namespace {

/// Short fixed walks through the world, each to a place where coins once went astray.
class AccountsWorldWalk : public AccountsWorld {
protected:
    AccountsWorldWalk() : AccountsWorld(1) {}

    /// More cuts than a walk meets.
    static constexpr int Unending = 1000;

    /// Ann signs in, and a gift to her is paid while none of her uploads goes through, until the walk says so.
    void PayAnnAGiftThatCannotGoUp()
    {
        Record(SignInTo(Account::Ann));
        m_Proxy.CutNext(FlakyProxy::Cut::BeforeServer, "reportData", Unending);
        Record("lose every upload");
        Record(GiftTo(Account::Ann, 401));
        ASSERT_TRUE(AwaitPaid());
    }
};

TEST_F(AccountsWorldWalk, AGiftPaidWhileTheSignInDialogIsOpenStaysWithTheDevicesAccount)
{
    Run([this] {
        Record(SignInTo(Account::Ann, [this] {
            Record(GiftTo(Account::Device, 304));
            ASSERT_TRUE(AwaitPaid("SocialLogin"));
            m_Game->Step(1s);
        }));
    });
}

TEST_F(AccountsWorldWalk, AnUploadUnderWayWhenAnotherAccountSignsInFinishesForItsOwn)
{
    // With the sign-in dialog open, a paid gift's upload fails on lost answers until another gift has been paid. When
    // it goes again it waits, and its answer comes once the social account is signed in and before the login has ended.
    Run([this] {
        Record(SignInTo(Account::Ann, [this] {
            Record(GiftTo(Account::Device, 100));
            ASSERT_TRUE(AwaitPaid("SocialLogin"));
            Record(GiftTo(Account::Device, 50));
            m_Proxy.CutNext(FlakyProxy::Cut::AnswerTo, "reportData", Unending);
            ASSERT_TRUE(AwaitPaid("SocialLogin"));
            m_Proxy.CutNext(FlakyProxy::Cut::None);
            Record("uploads fail until it is paid");
            Record(HoldOnce(Holds[3]));
            ASSERT_NO_FATAL_FAILURE(AwaitHeld());
            Record(HoldOnce(Holds[5]));
        }));
    });
}

TEST_F(AccountsWorldWalk, ASlowAnswerAboutAMoveLeavesTheNewAccountWhatItGainsLater)
{
    // The upload that the gift schedules comes due while the answer about the move to Bob waits.
    Run([this] {
        m_Game->Step(30s);
        m_SlowAnswer = 6s;
        Record(HoldOnce(Holds[5]));
        Record(SignInTo(Account::Bob, [this] {
            Record(GiftTo(Account::Device, 303));
            ASSERT_TRUE(AwaitPaid("SocialLogin"));
        }));
        Record(GiftTo(Account::Bob, 550));
        ASSERT_TRUE(AwaitPaid());
        m_Game->Step(10s);
        SignOut();
        Record("sign out");
        Record(SignInTo(Account::Bob));
    });
}

TEST_F(AccountsWorldWalk, AFriendWhoJoinsWithTheDevicesCodeTakenRightAfterSigningOutRewardsTheDevicesAccount)
{
    // The device's account is slow to sign in again, so the code is taken while nobody is signed in.
    Run([this] {
        Record(SignInTo(Account::Bob));
        Record(HoldOnce({FlakyProxy::Cut::AnswerTo, "signInWithPassword", "the device's sign-in"}));
        SignOut();
        Record("sign out of Bob");
        Record(InviteFriendOf(Account::Device));
    });
}

TEST_F(AccountsWorldWalk, AnUploadHeldInTheNetworkWhileItsAccountMovesCountsForThatAccountAlone)
{
    Run([this] { Record(SignInWhileAnUploadWaitsInTheNetwork(Account::Bob)); });
}

TEST_F(AccountsWorldWalk, AGiftCollectionAnsweredAfterSigningOutAndBackInPaysItsAccount)
{
    Run([this] {
        Record(SignInTo(Account::Ann));
        Record(HoldOnce(Holds[0]));
        Record(GiftTo(Account::Ann, 500));
        ASSERT_NO_FATAL_FAILURE(AwaitHeld());
        SignOut();
        Record("sign out of Ann");
        Record(HoldOnce(Holds[4]));
        Record(SignInTo(Account::Ann));
    });
}

TEST_F(AccountsWorldWalk, AnUpdateBeforeTheSignedInAccountsCopyHasComeKeepsEachAccountsCoins)
{
    // Ann's gift cannot go up before she signs out, and the device's account is signed in again with the server down,
    // so the profile is still Ann's copy when the game is updated. No older build left a save like that, so the
    // update starts from the save as it is.
    Run([this] {
        ASSERT_NO_FATAL_FAILURE(PayAnnAGiftThatCannotGoUp());
        m_Server.Kill();
        SignOut();
        Record("the server goes down; sign out of Ann");
        m_Server.Start();
        m_Proxy.CutNext(FlakyProxy::Cut::None);
        Record(StartFromAnOlderSave(10s));
    });
}

TEST_F(AccountsWorldWalk, AMatchInWhichTheServerEndsTheSocialSessionPaysItsPrizeToTheAccountThatStaked)
{
    Run([this] {
        Record(SignInTo(Account::Ann));
        Record(EndTheSessionInAMatch());
        EXPECT_THAT(m_Log.back(), testing::HasSubstr("the server ending the session"));
    });
}

TEST_F(AccountsWorldWalk, ADailyGiftTakenWhileTheDevicesCopyIsSlowPaysItsAdBonusToTheAccountThatItOpenedFor)
{
    Run([this] {
        Record(SignInTo(Account::Ann));
        Record(TakeTheDailyGiftWhileTheCopyIsSlow());
        EXPECT_THAT(m_Log.back(),
                    testing::AllOf(testing::HasSubstr("with the copy slow"), testing::HasSubstr("an ad's")));
    });
}

TEST_F(AccountsWorldWalk, ASignInAfterAConfirmationWhoseAnswerWasLostLeavesNoReceiptBehind)
{
    // Ann is met already, so the server answers that nothing has moved.
    Run([this] { Record(LoseAConfirmationsAnswerAcrossSignIns(Account::Ann)); });
}

/// An older save's first start, with the server down for a while or the social account's session refused.
struct OlderSaveStart {
    Seconds Down;
    AccountsWorld::Session Session;
};

class OlderSaveWalk : public AccountsWorldWalk, public testing::WithParamInterface<OlderSaveStart> {};

TEST_P(OlderSaveWalk, KeepsTheUnsentCoinsWithTheAccountThatWasSignedIn)
{
    Run([this] {
        ASSERT_NO_FATAL_FAILURE(PayAnnAGiftThatCannotGoUp());
        m_Proxy.CutNext(FlakyProxy::Cut::None);
        Record(StartFromAnOlderSave(GetParam().Down, GetParam().Session));
    });
}

INSTANTIATE_TEST_SUITE_P(AccountsWorldWalk, OlderSaveWalk,
                         testing::Values(OlderSaveStart{60s, AccountsWorld::Session::Kept},
                                         OlderSaveStart{0s, AccountsWorld::Session::Refused}),
                         [](const auto& start) {
                             return start.param.Session == AccountsWorld::Session::Refused
                                        ? std::string("SessionRefused")
                                        : std::string("ServerDown");
                         });

} // namespace
} // namespace Pipstone
