#include "online/AccountFixtures.h"
#include "server/storage/Database.h"

#include <array>

namespace Pipstone {
namespace {

using namespace testing;

TEST_F(BetweenAccountsTest, AHandoutWhoseConfirmationIsLostIsKeptOnceWhenThePlayerGoesToTheDeviceAndBack)
{
    struct Case {
        HandoutKind Kind;
        std::function<void()> Give;
        int Worth;
    };
    for (const Case& each :
         {Case{HandoutKind::InvitationReward, [this] { InviteAFriend(); }, 1},
          Case{HandoutKind::CoinGift, [this] { ASSERT_TRUE(m_Server.GiveCoins(FirebaseAuth::CurrentUserId(), 500)); },
               500}}) {
        SCOPED_TRACE(each.Worth);
        SignInSocially();
        each.Give();
        ASSERT_EQ(Collect(each.Kind, Confirmations::Lost), each.Worth);

        // The server still hands it out to the social account, which must not be paid for it twice.
        SignOutWithoutUploading();
        EXPECT_EQ(Collect(each.Kind), 0);
        SignInSocially();
        EXPECT_EQ(Collect(each.Kind), 0);
        EXPECT_THAT(SavedReceipts(each.Kind), IsEmpty());
        SignOutWithoutUploading();
    }
}

TEST_F(BetweenAccountsTest, SigningOutKeepsTheAccountsNewestCoinsForItAndTheDeviceStartsFromItsOwnCopy)
{
    SignInSocially();
    Player::AddCoins(700);
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 1000);
    EXPECT_EQ(ServerCopy().Coins, 1000);

    SignInSocially();
    EXPECT_EQ(Player::Coins(), 1700);
    EXPECT_EQ(ServerCopy().Coins, 1700);
    EXPECT_FALSE(Player::HasPendingData());
}

TEST_F(BetweenAccountsTest, ASignInWhoseCopyDidNotComeFetchesItByItselfAndItsChangesGoToIt)
{
    SignInSocially();
    Player::AddCoins(700);
    ASSERT_TRUE(Await(Player::ProcessPendingData()));
    SignOutWithoutUploading();

    // Back to the social account, whose copy is not answered: the device's balances stay on show, and none of them go.
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    ScriptedHttpServer failing;
    failing.Script("/getUserInfo", {{.Status = 500}});
    Settings::Set("FunctionsUrl", failing.Url());
    Await(Player::Initialize());
    ASSERT_EQ(Player::Coins(), 1000);
    Settings::Set("FunctionsUrl", m_Server.Url());

    EXPECT_TRUE(StepUntil([] { return Player::Coins() == 1700; }, 5min));
    Player::AddCoins(1);
    EXPECT_TRUE(StepUntil([] { return !Player::HasPendingData(); }, 5min));
    EXPECT_EQ(ServerCopy().Coins, 1701);
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 1000);
}

TEST_F(BetweenAccountsTest, WhatIsOwedToAnAccountIsPaidOnlyIntoIt)
{
    struct Case {
        std::string_view Owed;
        std::function<void()> Owe;
        /// Whatever the game would pay while the device's account is signed in.
        std::function<void()> PayElsewhere;
    };
    OwedRewards::Payee screen;
    for (const Case& each : {Case{"a gift whose screen pays after the sign-out, while the device is owed coins too",
                                  [&screen] {
                                      screen = OwedRewards::PayeeNow();
                                      OwedRewards::OweCoins(505, screen);
                                  },
                                  [&screen] {
                                      OwedRewards::PromiseCoins(300);
                                      OwedRewards::PayCoins(505, screen);
                                  }},
                             Case{"invitation rewards whose screen closed early, paid at the next start",
                                  [] { OwedRewards::PromiseInvitationRewards(0, 1000); },
                                  [this] {
                                      RestartOn(m_Server);
                                      OwedRewards::PayAll();
                                      Await(Player::Initialize());
                                  }}}) {
        SCOPED_TRACE(each.Owed);
        SignInSocially();
        const int social = Player::Coins();
        each.Owe();
        SignOutWithoutUploading();
        const int device = Player::Coins();
        each.PayElsewhere();
        EXPECT_EQ(Player::Coins(), device);
        EXPECT_EQ(ServerCopy().Coins, device);

        SignInSocially();
        OwedRewards::PayAll();
        const int paid = social + (each.Owed.starts_with("a gift") ? 505 : 1000);
        EXPECT_EQ(Player::Coins(), paid);
        ASSERT_TRUE(Await(Player::ProcessPendingData()));
        EXPECT_EQ(ServerCopy().Coins, paid);
        SignOutWithoutUploading();
    }
}

TEST_F(BetweenAccountsTest, InvitationRewardsWaitingToBeShownStayWithTheirAccount)
{
    SignInSocially();
    InviteAFriend();
    Await(Player::Initialize());
    ASSERT_THAT(Player::PendingRewards(), SizeIs(1));

    SignOutWithoutUploading();
    EXPECT_THAT(Player::PendingRewards(), IsEmpty());
    SignInSocially();
    EXPECT_THAT(Player::PendingRewards(), SizeIs(1));
}

TEST_F(BetweenAccountsTest, AGiftThatMovesToANewSocialAccountIsKeptOnce)
{
    // Whether the answer that says so arrives, or is lost and the question asked again, which the server then answers
    // as one about an account that has moved already. The device's account then asks about the gift: also once so
    // many have signed in beside the new account that the server no longer links the two.
    enum class Answer { Arrives, Lost, LostAndTheLinkForgotten };
    for (const Answer answer : {Answer::Arrives, Answer::Lost, Answer::LostAndTheLinkForgotten}) {
        SCOPED_TRACE(static_cast<int>(answer));
        const bool isAnswerLost = answer != Answer::Arrives;
        const std::string social = std::array{"Ada", "Bea", "Cleo"}.at(static_cast<std::size_t>(answer));
        ASSERT_TRUE(m_Server.GiveCoins(m_Device, 606));
        ASSERT_EQ(CollectGifts(Confirmations::Lost), 606);

        // The server moves the gift to the new account, whose first collection fails.
        FlakyProxy proxy(m_Server.Port());
        if (isAnswerLost) {
            proxy.CutNext(FlakyProxy::Cut::BeforeGame, "migrated");
            Settings::Set("FunctionsUrl", proxy.Url());
        }
        SignInSocially(social);
        Settings::Set("FunctionsUrl", m_Server.Url());
        EXPECT_EQ(proxy.CutCount(), isAnswerLost ? 1 : 0);
        if (answer == Answer::LostAndTheLinkForgotten) {
            // What the newest sign-ins beside it push out.
            Database(m_Server.DataFolder() + "/pipstone.db")
                .Execute("DELETE FROM origins WHERE origin = ?", {m_Device});
        }
        SignOutWithoutUploading();
        EXPECT_EQ(CollectGifts(), 0);
        SignInSocially(social);
        EXPECT_EQ(CollectGifts(), 0);
        EXPECT_THAT(SavedReceipts(HandoutKind::CoinGift), IsEmpty());
        SignOutWithoutUploading();
    }
}

TEST_F(BetweenAccountsTest, AnInvitationRewardThatMovesToANewSocialAccountIsKeptOnce)
{
    InviteAFriend();
    ScriptedHttpServer lossy;
    lossy.Script("/getUserInfo", {{.Body = "{}"}});
    lossy.Script("/getRewards", {{.Body = Await(GetPlayerRewards::GetRewards(FirebaseAuth::CurrentUserId(), {})).Body},
                                 {.Status = 503}});
    Settings::Set("FunctionsUrl", lossy.Url());
    Await(Player::Initialize());
    ASSERT_THAT(Player::PendingRewards(), SizeIs(1));

    // The server moves the reward to the new account, whose first collection fails.
    Settings::Set("FunctionsUrl", m_Server.Url());
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    lossy.Script("/getUserInfo", {{.Status = 503}});
    Settings::Set("FunctionsUrl", lossy.Url());
    Await(Player::Initialize());
    Settings::Set("FunctionsUrl", m_Server.Url());
    SignOutWithoutUploading();
    SignInSocially();
    EXPECT_THAT(Player::PendingRewards(), SizeIs(1));
    EXPECT_THAT(SavedReceipts(HandoutKind::InvitationReward), IsEmpty());
}

TEST_F(BetweenAccountsTest, ReceiptsThatTheServerHasSettledGoWhateverSignInsComeBetween)
{
    // Each round the device's account keeps a gift whose confirmation reaches the server with its answer lost, and the
    // player signs in to the social account, where nothing moves, and back. The save holds as many receipts of such
    // rounds as an earlier build left, so that a few more would not fit in a confirmation. The social account has
    // taken the device's over already.
    SignInSocially();
    SignOutWithoutUploading();
    Restart();
    Json saved = ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value();
    for (int receipt = 0; receipt < 100; ++receipt) {
        saved["GiftReceipts"].push_back(
            {{"ID", fmt::format("{:016x}", receipt)}, {"Claim", static_cast<int>(ReceiptClaim::MayHaveMoved)}});
    }
    DynamicPersistentDataHelper::SaveFile(JsonText(saved), "aoaulrh.dat");
    StartServices(m_Server);
    Await(Player::Initialize());

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // Confirms the last round's receipt.
        ASSERT_EQ(CollectGifts(), 0);
        ASSERT_TRUE(m_Server.GiveCoins(m_Device, 10));
        ASSERT_EQ(CollectGifts(Confirmations::Unanswered), 10);
        SignInSocially();
        SignOutWithoutUploading();
        // The answer about the move said that nothing moved, so the device's account still confirms its receipt.
        const Json receipts =
            ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value().at("GiftReceipts");
        ASSERT_FALSE(receipts.empty());
        EXPECT_EQ(receipts.back().at("Claim"), static_cast<int>(ReceiptClaim::Own));
    }
    ASSERT_TRUE(m_Server.GiveCoins(m_Device, 777));
    EXPECT_EQ(CollectGifts(), 777);
    EXPECT_THAT(SavedReceipts(HandoutKind::CoinGift), IsEmpty());
    // Nor does any account's record stay to hold one of the places for others.
    EXPECT_THAT(ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value().at("HeldForAccounts"),
                IsEmpty());
}

TEST_F(BetweenAccountsTest, AHandoutThatMayHaveMovedIsForgottenOnceTheServerHasSettledIt)
{
    // The server settles it, and the answer is lost. Then the answer about the move to a new social account is lost
    // too, and the question asked again finds that the device's account moved before.
    for (const HandoutKind kind : {HandoutKind::InvitationReward, HandoutKind::CoinGift}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const int worth = Give(kind);
        ASSERT_EQ(Collect(kind, Confirmations::Unanswered), worth);
        FlakyProxy proxy(m_Server.Port());
        proxy.CutNext(FlakyProxy::Cut::BeforeGame, "migrated");
        Settings::Set("FunctionsUrl", proxy.Url());
        SignInSocially(kind == HandoutKind::CoinGift ? "Bea" : "Cleo");
        Settings::Set("FunctionsUrl", m_Server.Url());
        ASSERT_EQ(proxy.CutCount(), 1);

        SignOutWithoutUploading();
        EXPECT_EQ(Collect(kind), 0);
        EXPECT_THAT(SavedReceipts(kind), IsEmpty());
    }
}

TEST_F(BetweenAccountsTest, AGiftWhoseConfirmationIsLostIsKeptOnceWhereverTheClockIsSet)
{
    ASSERT_TRUE(m_Server.GiveCoins(m_Device, 700));
    int kept = CollectGifts(Confirmations::Lost);
    for (int jump = 0; jump < 5; ++jump) {
        Clock::Skip(std::chrono::days(191));
        kept += CollectGifts(jump < 4 ? Confirmations::Lost : Confirmations::Arrive);
    }
    EXPECT_EQ(kept, 700);
    EXPECT_THAT(SavedReceipts(HandoutKind::CoinGift), IsEmpty());
}

TEST_F(BetweenAccountsTest, AnUploadUnderWayFinishesForItsAccountWhoeverSignsInMeanwhile)
{
    SignInSocially();
    SignOutWithoutUploading();
    Player::UseCoins(100);
    LoseAnUpload();
    Player::UseCoins(50);

    // The lost upload goes again first; its answer arrives once the social account has signed in.
    FlakyProxy proxy(m_Server.Port());
    proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "reportData");
    Settings::Set("FunctionsUrl", proxy.Url());
    const TaskHandle upload = ApplicationTasks().Run([]() -> Task<> { co_await Player::ProcessPendingData(); }());
    ASSERT_TRUE(StepUntil([&] { return proxy.Held() > 0; }, 10s));
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    proxy.Release();
    ASSERT_TRUE(StepUntil([&] { return !upload.IsRunning(); }, 30s));
    Settings::Set("FunctionsUrl", m_Server.Url());
    EXPECT_EQ(ServerCopy().Coins, 1000);

    Await(Player::Initialize());
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 850);
    EXPECT_EQ(ServerCopy().Coins, 850);
}

TEST_F(BetweenAccountsTest, AFetchedCopyIsTheCopyOfTheAccountThatAskedForItWhoeverIsSignedInMeanwhile)
{
    const FirebaseUser device = *FirebaseAuth::CurrentUser();
    SignInSocially();
    const FirebaseUser social = *FirebaseAuth::CurrentUser();
    Player::AddCoins(250);
    ASSERT_TRUE(Await(Player::ProcessPendingData()));

    // The device's session is back for a moment just as the social account's copy is asked for, and the social one
    // is back before the answer.
    FlakyProxy proxy(m_Server.Port());
    proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "getUserInfo");
    Settings::Set("FunctionsUrl", proxy.Url());
    const TaskHandle fetch = ApplicationTasks().Run(Player::OnSignedIn());
    FirebaseAuth::Restore(device);
    ASSERT_TRUE(StepUntil([&] { return proxy.Held() > 0 || !fetch.IsRunning(); }, 10s));
    FirebaseAuth::Restore(social);
    proxy.Release();
    ASSERT_TRUE(StepUntil([&] { return !fetch.IsRunning(); }, 30s));
    Settings::Set("FunctionsUrl", m_Server.Url());
    EXPECT_EQ(Player::Coins(), 1250);
    ASSERT_TRUE(Await(Player::ProcessPendingData()));
    EXPECT_EQ(ServerCopy().Coins, 1250);
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 1000);
}

TEST_F(BetweenAccountsTest, ASlowAnswerAboutTheMoveLeavesTheNewAccountWhatItGainsLater)
{
    // The device's account is paid while the dialog is open, and the upload that this schedules 5 s later comes due
    // while the answer about the move to the new social account is slow.
    Step(1min);
    FlakyProxy proxy(m_Server.Port());
    proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "getMigrationStatus");
    Settings::Set("FunctionsUrl", proxy.Url());
    const TaskHandle login = ApplicationTasks().Run([](FacebookManager::Dialog dialog) -> Task<> {
        co_await Player::LogInSocially([dialog](std::string refusal) -> Task<std::optional<SocialCredentials>> {
            Player::AddCoins(303);
            co_return co_await dialog(std::move(refusal));
        });
    }(DialogGiving({"long enough"})));
    ASSERT_TRUE(StepUntil([&] { return proxy.Held() > 0; }, 10s));
    Step(2s);
    proxy.Release();
    ASSERT_TRUE(StepUntil([&] { return !login.IsRunning(); }, 30s));
    Settings::Set("FunctionsUrl", m_Server.Url());
    ASSERT_TRUE(FacebookManager::IsUserLogged());
    EXPECT_EQ(Player::Coins(), 1303);

    Player::AddCoins(550);
    ASSERT_TRUE(Await(Player::ProcessPendingData()));
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 1000);
    SignInSocially();
    EXPECT_EQ(Player::Coins(), 1853);
    EXPECT_EQ(ServerCopy().Coins, 1853);
}

TEST_F(BetweenAccountsTest, AnUploadHeldInTheNetworkDuringAMoveCountsOnlyForTheAccountThatSentIt)
{
    // The device's account is paid while the dialog is open, and its upload is held on its way until the game has
    // given it up and the player has moved to a new social account, which the server makes from the device's.
    FlakyProxy proxy(m_Server.Port());
    proxy.HoldNext(FlakyProxy::Cut::BeforeServer, "reportData");
    Settings::Set("FunctionsUrl", proxy.Url());
    ASSERT_EQ(Await(Player::LogInSocially([&proxy, dialog = DialogGiving({"long enough"})](
                                              std::string refusal) -> Task<std::optional<SocialCredentials>> {
                  Player::AddCoins(303);
                  co_await WaitUntil([&proxy] { return proxy.Held() > 0; });
                  co_return co_await dialog(std::move(refusal));
              })),
              AccountChange::Done);
    proxy.Release();
    Step(30s);
    Settings::Set("FunctionsUrl", m_Server.Url());
    EXPECT_TRUE(StepUntil([] { return !Player::HasPendingData(); }, 5min));
    EXPECT_EQ(ServerCopy().Coins, 1000);
    EXPECT_EQ(Player::Coins(), 1000);

    // The device's account has the gift once, and its upload, sent again for it alone, counts no second time.
    SignOutWithoutUploading();
    EXPECT_TRUE(StepUntil([] { return !Player::HasPendingData(); }, 5min));
    EXPECT_EQ(Player::Coins(), 1303);
    EXPECT_EQ(ServerCopy().Coins, 1303);
    SignInSocially();
    EXPECT_EQ(Player::Coins(), 1000);
}

TEST_F(BetweenAccountsTest, TheDevicesUnansweredUploadGoesAgainForItAloneWhileASocialAccountStaysSignedIn)
{
    // The device's account is paid while the dialog is open, and its upload never reaches the server. The social
    // account is met for the first time, so that the server makes it from the device's, or it is met already.
    for (const bool isMet : {false, true}) {
        SCOPED_TRACE(isMet ? "a social account met before" : "a new social account");
        if (isMet) {
            SignInSocially("Bea");
            SignOutWithoutUploading();
        }
        FlakyProxy proxy(m_Server.Port());
        proxy.HoldNext(FlakyProxy::Cut::BeforeServer, "reportData");
        Settings::Set("FunctionsUrl", proxy.Url());
        const int before = Player::Coins();
        ASSERT_EQ(Await(Player::LogInSocially([&proxy, dialog = DialogGiving({"long enough"}, isMet ? "Bea" : "Ada")](
                                                  std::string refusal) -> Task<std::optional<SocialCredentials>> {
                      Player::AddCoins(303);
                      co_await WaitUntil([&proxy] { return proxy.Held() > 0; });
                      co_return co_await dialog(std::move(refusal));
                  })),
                  AccountChange::Done);
        const std::string social = FirebaseAuth::CurrentUserId();
        const int socialCoins = Player::Coins();
        // Paid to the device's account meanwhile, this waits for it to be back.
        Player::AddCoinsTo(m_Device, 50);

        // It lands on the device's account while the social one stays signed in, and counts once.
        EXPECT_TRUE(StepUntil([&] { return CoinsOnServerOf(m_Device) == before + 303; }, 10min));
        EXPECT_EQ(FirebaseAuth::CurrentUserId(), social);
        EXPECT_TRUE(Player::IsCopyOf(social));
        EXPECT_EQ(Player::Coins(), socialCoins);
        EXPECT_EQ(CoinsOnServerOf(social), socialCoins);
        proxy.Release();
        Step(1min);
        Settings::Set("FunctionsUrl", m_Server.Url());
        SignOutWithoutUploading();
        EXPECT_TRUE(StepUntil([] { return !Player::HasPendingData(); }, 5min));
        EXPECT_EQ(Player::Coins(), before + 353);
        EXPECT_EQ(CoinsOnServerOf(m_Device), before + 353);
    }
}

TEST_F(BetweenAccountsTest, ASocialAccountsUnansweredUploadWaitsForItsSignInAndGoesForNoOtherAccount)
{
    SignInSocially();
    const std::string social = FirebaseAuth::CurrentUserId();
    Player::AddCoins(200);
    LoseAnUpload();
    SignOutWithoutUploading();

    Step(10min);
    EXPECT_EQ(CoinsOnServerOf(social), 1000);
    EXPECT_EQ(CoinsOnServerOf(m_Device), 1000);
    SignInSocially();
    EXPECT_TRUE(StepUntil([] { return !Player::HasPendingData(); }, 5min));
    EXPECT_EQ(CoinsOnServerOf(social), 1200);
    EXPECT_EQ(CoinsOnServerOf(m_Device), 1000);
}

TEST_F(BetweenAccountsTest, AGameKilledBetweenAMoveAndItsAnswerKeepsEachHandoutOnceAndLeavesNoReceipt)
{
    // The device's account has kept a gift whose confirmation never reached the server, which the move to a new social
    // account carries over. The game is killed while the answer about the move waits, and the social account is
    // signed in at the next start. Its copy comes before the player goes back to the device's account, or it does not.
    for (const bool isCopyBack : {true, false}) {
        SCOPED_TRACE(isCopyBack ? "the social account's copy back" : "straight back to the device's account");
        ASSERT_EQ(Give(HandoutKind::CoinGift), 500);
        ASSERT_EQ(CollectGifts(Confirmations::Lost), 500);
        FlakyProxy proxy(m_Server.Port());
        proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "getMigrationStatus");
        Settings::Set("FunctionsUrl", proxy.Url());
        const TaskHandle login = ApplicationTasks().Run([](FacebookManager::Dialog dialog) -> Task<> {
            co_await Player::LogInSocially(std::move(dialog));
        }(DialogGiving({"long enough"}, isCopyBack ? "Ada" : "Bea")));
        ASSERT_TRUE(StepUntil([&] { return proxy.Held() > 0; }, 10s));
        // A kill runs nothing more, so the files stay as they are now. A run that ends here would still put the
        // device's account back as it unwinds.
        std::vector<std::pair<std::filesystem::path, std::string>> atTheKill;
        for (const auto& file : std::filesystem::directory_iterator(DataPath(""))) {
            if (file.is_regular_file()) {
                atTheKill.emplace_back(file.path(), ReadWholeFile(file.path().string()).value());
            }
        }
        RestartOn(m_Server);
        for (const auto& [path, text] : atTheKill) {
            WriteFileAtomically(path.string(), text);
        }
        RestartOn(m_Server);
        ASSERT_TRUE(FacebookManager::IsUserLogged());
        if (isCopyBack) {
            Await(Player::Initialize());
            EXPECT_EQ(CollectGifts(), 0);
        }
        SignOutWithoutUploading();
        EXPECT_EQ(CollectGifts(), 0);
        SignInSocially(isCopyBack ? "Ada" : "Bea");
        EXPECT_EQ(CollectGifts(), 0);
        EXPECT_THAT(SavedReceipts(HandoutKind::CoinGift), IsEmpty());
        SignOutWithoutUploading();
        EXPECT_EQ(CollectGifts(), 0);
        EXPECT_THAT(SavedReceipts(HandoutKind::CoinGift), IsEmpty());
    }
}

TEST_F(BetweenAccountsTest, AGiftAnsweredAfterItsAccountHasLeftAndComeBackIsPaidOnlyIntoItsOwnCopy)
{
    SignInSocially();
    ASSERT_TRUE(m_Server.GiveCoins(FirebaseAuth::CurrentUserId(), 500));
    FlakyProxy proxy(m_Server.Port());
    proxy.HoldNext(FlakyProxy::Cut::AnswerTo, "push/take");
    Settings::Set("PushUrl", proxy.Url() + "/push/take");
    Hawk::HasSeenPush() = true;
    FirebaseBridge::OnMenuOpened();
    ASSERT_TRUE(StepUntil([&] { return proxy.Held() > 0; }, 10s));

    // Out to the device's account and straight back in: the answer lands before the social account's copy does.
    SignOutWithoutUploading();
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    proxy.Release();
    Step(2s);
    OwedRewards::PayAll();
    EXPECT_EQ(Player::Coins(), 1000);

    Await(Player::Initialize());
    Step(61s);
    OwedRewards::PayAll();
    EXPECT_EQ(Player::Coins(), 1500);
    SignOutWithoutUploading();
    EXPECT_EQ(Player::Coins(), 1000);
}

TEST_F(BetweenAccountsTest, AGiftForAnAccountThatSignsInWhileTheCollectionWaitsForAnotherCopyShowsItsScreen)
{
    SignInSocially();
    SignOutWithoutUploading();
    ASSERT_TRUE(m_Server.GiveCoins(m_Device, 400));

    // The social account signs in, and the collection waits for its copy, which does not come before the device's
    // account is back, straight, as after a login whose migration failed.
    const FirebaseUser device = *FirebaseAuth::CurrentUser();
    ASSERT_EQ(LogInSocially({"long enough"}), AuthenticationResultType::Success);
    const EventRecorder events;
    Hawk::HasSeenPush() = true;
    FirebaseBridge::OnMenuOpened();
    Step(2s);
    FirebaseAuth::Restore(device);
    Step(2s);
    std::vector<int> shown;
    for (const OnCoinGiftsKept& gifts : events.Heard<OnCoinGiftsKept>()) {
        shown.push_back(gifts.Coins);
    }
    EXPECT_THAT(shown, ElementsAre(400));
}

TEST_F(BetweenAccountsTest, AnOlderSavesUnsentChangesBelongToWhoeverWasSignedInWhenItWasWritten)
{
    SignInSocially();
    Player::AddCoins(401);

    // Updated from a game that kept no owner, whose social session is then refused.
    Restart();
    Json saved = ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value();
    for (const char* key : {"Owner", "Account", "HeldForAccounts"}) {
        saved.erase(key);
    }
    DynamicPersistentDataHelper::SaveFile(JsonText(saved), "aoaulrh.dat");
    StartServices(m_Server);
    ASSERT_EQ(Player::Coins(), 1401);
    FirebaseAuth::SignOut();
    ASSERT_EQ(SignIn(), SuccessLogin);
    Await(Player::Initialize());
    EXPECT_EQ(Player::Coins(), 1000);
    EXPECT_EQ(ServerCopy().Coins, 1000);

    SignInSocially();
    EXPECT_EQ(Player::Coins(), 1401);
    EXPECT_EQ(ServerCopy().Coins, 1401);
}

TEST(HeldForAccountTest, EachAccountGetsItsOwnBackAndNoneIsForgottenPastTheBound)
{
    PlayerData data;
    data.SwitchAccount("a0");
    for (int account = 0; account < 20; ++account) {
        EXPECT_TRUE(data.CanLeaveAccount());
        data.PendingData.SetCoins(account);
        data.Unpaid = UnpaidPrizes{.Coins = account + 1};
        EXPECT_EQ(data.CanLeaveAccount(), account < 16) << account;
        data.SwitchAccount("a" + std::to_string(account + 1));
        EXPECT_FALSE(data.PendingData.Changed());
        EXPECT_EQ(data.Unpaid->Coins, 0);
    }
    EXPECT_THAT(data.Held, SizeIs(20));

    for (const int account : {0, 1, 19, 3}) {
        EXPECT_TRUE(data.SwitchAccount("a" + std::to_string(account)));
        EXPECT_EQ(data.PendingData.Coins(), account);
        EXPECT_EQ(data.Unpaid->Coins, account + 1);
        data.PendingData.Clear();
        data.Unpaid = UnpaidPrizes{};
    }
    EXPECT_THAT(data.Held, SizeIs(16));
    EXPECT_FALSE(data.SwitchAccount("a20"));
    EXPECT_THAT(data.Held, SizeIs(16));
}

TEST(HeldForAccountTest, ASaveOfThePreviousFormatGivesEachAccountItsOwnRecord)
{
    auto data = FromJson<PlayerData>(R"({"Account":"a","PendingData":{"_Coins":5,"_Changed":true},
        "GiftReceipts":[{"ID":"g1","Account":"a"},{"ID":"g2","Account":"b"},{"ID":"g3","Account":""}],
        "RewardReceipts":[{"ID":"r1","Account":"c"}],
        "HeldForAccounts":[{"Account":"b","Unpaid":{"Coins":7,"RevealUses":0}}]})");
    EXPECT_TRUE(data.IsCopyOf("a"));
    EXPECT_THAT(data.GiftReceipts, ElementsAre(Field(&HandoutReceipt::ID, "g1"), Field(&HandoutReceipt::ID, "g3")));
    EXPECT_EQ(data.GiftReceipts[0].Claim, ReceiptClaim::Own);
    EXPECT_EQ(data.GiftReceipts[1].Claim, ReceiptClaim::FromBeforeAccounts);
    ASSERT_THAT(data.Held, SizeIs(2));
    EXPECT_THAT(data.Held[0].GiftReceipts, ElementsAre(Field(&HandoutReceipt::ID, "g2")));
    EXPECT_THAT(data.Held[1].RewardReceipts, ElementsAre(Field(&HandoutReceipt::ID, "r1")));

    // Written and read again, it stays as it is.
    data = FromJson<PlayerData>(ToJson(data));
    EXPECT_THAT(data.GiftReceipts, SizeIs(2));
    EXPECT_EQ(data.GiftReceipts[1].Claim, ReceiptClaim::FromBeforeAccounts);
    EXPECT_TRUE(data.SwitchAccount("b"));
    EXPECT_EQ(data.Unpaid->Coins, 7);
    EXPECT_THAT(data.GiftReceipts, ElementsAre(Field(&HandoutReceipt::ID, "g2")));
    EXPECT_FALSE(data.SwitchAccount("a"));
    EXPECT_EQ(data.PendingData.Coins(), 5);

    // One from before the profile named its owner, and one of no account.
    EXPECT_EQ(FromJson<PlayerData>(R"({"Coins":3})").Owner, ProfileOwner::SignedInWhenSaved);
    EXPECT_EQ(FromJson<PlayerData>(R"({"Account":""})").Owner, ProfileOwner::NoAccountYet);
}

TEST_F(BetweenAccountsTest, AnAccountKeepsThePlayerUntilItsCoinsGoUpWhileTheDeviceHoldsAllThatItCanForOthers)
{
    SignInSocially();
    // Sixteen other accounts have left something unsent here.
    Restart();
    Json saved = ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value();
    for (int account = 0; account < 16; ++account) {
        saved["HeldForAccounts"].push_back({{"Account", "other" + std::to_string(account)},
                                            {"PendingData", {{"_Coins", 1100 + account}, {"_Changed", true}}}});
    }
    DynamicPersistentDataHelper::SaveFile(JsonText(saved), "aoaulrh.dat");
    StartServices(m_Server);
    Await(Player::Initialize());

    ScriptedHttpServer failing;
    failing.Script("/reportData", {{.Status = 503}});
    Settings::Set("FunctionsUrl", failing.Url());
    Player::AddCoins(250);
    EXPECT_EQ(Await(Player::LogOutSocially()), AccountChange::KeptForUnsent);
    EXPECT_EQ(Await(Player::LogInSocially(DialogGiving({"long enough"}, "Bea"))), AccountChange::Unreachable);
    EXPECT_TRUE(FacebookManager::IsUserLogged());
    EXPECT_EQ(Player::Coins(), 1250);

    Settings::Set("FunctionsUrl", m_Server.Url());
    EXPECT_EQ(Await(Player::LogOutSocially()), AccountChange::Done);
    EXPECT_FALSE(FacebookManager::IsUserLogged());
    ASSERT_EQ(SignIn(), SuccessLogin);
    Await(Player::Initialize());
    SignInSocially();
    EXPECT_EQ(ServerCopy().Coins, 1250);
}

} // namespace
} // namespace Pipstone
