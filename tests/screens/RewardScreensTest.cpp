/*
 * Plays the missions, prize wheel, coin gift, shop and unlock screens in a started game and checks
 * that rewards and purchases change the player's balance once. The tests act through Puppeteer,
 * let time pass with Step or Clock::Skip, and compare the balance with values read beforehand.
 * Restart followed by Launch plays a killed game and its next start, so what is expected after the
 * pair must have been stored by then. Screen, OnScreen and TopSector look at the active screen, so
 * the right one has to be open when they are called.
 */
#include "config/Hawk.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "profile/Player.h"
#include "profile/missions/MissionManager.h"
#include "profile/rewards/PrizeWheel.h"
#include "screens/missions/EditMissionPanel.h"
#include "screens/rewards/CoinRewardInfo.h"
#include "screens/shop/UnlockRequest.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

class RewardScreensTest : public StartedGameTest {
protected:
    static ScreenID Screen() { return NavigationStore::Instance()->ActiveScreen()->ID(); }

    // Sums the rewards of whichever missions are active now, so the tests don't depend on which
    // ones were chosen. Call it before claiming to get the expected gain.
    static int ExperienceOfTheDay()
    {
        int total = 0;
        for (const BaseMissionInfo* mission : MissionManager::ActiveMissions()) {
            total += mission->ExpReward();
        }
        return total;
    }

    /// Completes the day's missions and lets the screen claim them.
    static void ClaimAllMissions()
    {
        MissionManager::DebugSetMissionsComplete();
        Open(ScreenID::Missions, true);
        // Back is pressed while the claiming runs and must not leave the screen. The seven seconds
        // that follow let the claiming finish. A failed ASSERT ends only this helper, and the
        // calling test goes on.
        Puppeteer::PressBack();
        Step(0.5s);
        ASSERT_EQ(Screen(), ScreenID::Missions);
        Step(7s);
    }

    /// The sector that is drawn nearest to the pointer.
    static int TopSector()
    {
        int top = 0;
        const auto heightOf = [](int sector) {
            return OnScreen("Sector" + std::to_string(sector))->CanvasPosition().Y;
        };
        for (int sector = 1; sector < PrizeWheel::SectorCount; ++sector) {
            // The smallest Y counts as the top, and on a tie the lower sector number stays.
            top = heightOf(sector) < heightOf(top) ? sector : top;
        }
        return top;
    }

    static Ref<SceneObject> OnScreen(std::string_view name)
    {
        return NavigationStore::Instance()->ActiveScreen()->Object()->Find(name);
    }
};

TEST_F(RewardScreensTest, MissionsAndTheirBonusArePaidOnceEvenIfTheGameIsKilled)
{
    const int coins = Player::Coins();
    const int experience = ExperienceOfTheDay();
    ClaimAllMissions();
    EXPECT_EQ(Player::Experience(), experience);

    Puppeteer::Tap("BonusButton");
    // Stops at the first rise of the balance, so that the restart falls into the payout. The full
    // bonus must still be there afterwards, and only once.
    ASSERT_TRUE(StepUntil([&] { return Player::Coins() > coins; }));
    Restart();
    Launch();
    Open(ScreenID::Missions);
    Step(3s);

    EXPECT_FALSE(Shows("BonusButton"));
    EXPECT_THAT(TextOf("TimeRemainingLabel"), testing::StartsWith("11:59:"));
    EXPECT_EQ(Player::Coins(), coins + MissionManager::BonusReward());
    EXPECT_EQ(Player::Experience(), experience + MissionManager::XpBonusReward());
}

TEST_F(RewardScreensTest, ABonusTakenAfterMidnightLeavesTheNewDaysBonusOpen)
{
    const int coins = Player::Coins();
    ClaimAllMissions();
    // Thirteen hours outlast the countdown of just under twelve that follows a claimed set. The
    // new missions then start while the screen still offers the bonus of the old ones, and taking
    // that one must not mark the new one as claimed.
    Clock::Skip(13h);
    MissionManager::DebugStartNewRandomMissions();

    Puppeteer::Tap("BonusButton");
    Step(5s);
    EXPECT_EQ(Player::Coins(), coins + MissionManager::BonusReward());
    EXPECT_FALSE(MissionManager::BonusClaimed());
    EXPECT_FALSE(NavigationStore::Instance()->IsPanelActive(PanelID::Level));
}

TEST_F(RewardScreensTest, TheEditPanelPutsAMissionInASlot)
{
    // Fixes what slot 0 holds, so that the check for a different mission below cannot depend on
    // chance.
    MissionManager::OverrideMission(0, MissionIdentifier::PLAY_ROUNDS);
    Open(ScreenID::Missions);
    OnScreen("EditMissionPanel")->GetComponent<EditMissionPanel>()->Open();
    StepFrames(2);
    Puppeteer::Tap("Slot0");
    StepFrames(2);
    EXPECT_NE(MissionManager::ActiveMissions().front()->ID(), MissionIdentifier::PLAY_ROUNDS);
    // Three active missions mean that the replaced one was switched off and not left on as a
    // fourth.
    EXPECT_EQ(std::ranges::count_if(MissionManager::AllMissions(), &BaseMissionInfo::IsActive), 3);
}

TEST_F(RewardScreensTest, TheWheelPaysTheSectorUnderItsPointerAndDoublesIt)
{
    Hawk::SpinnerSettings().MaxSpinCount = 1;
    for (int day = 0; day < 3; ++day) {
        const std::pair before{Player::Coins(), Player::RevealUses()};
        Open(ScreenID::SpinningWheel);
        // This has to be a copy taken before the spin, because the won entry is doubled in the
        // spinner's own list. Its equality with the settings on the second and third day shows
        // that the doubling ends with the cycle.
        const std::vector<int> prizes = Hawk::SpinnerData().RewardList;
        EXPECT_EQ(prizes, Hawk::SpinnerSettings().RewardList);

        Puppeteer::Tap("SpinButton");
        Step(1s);
        // Back in the middle of the spin must not close the wheel, as TopSector needs its sectors
        // on the active screen.
        Puppeteer::PressBack();
        Step(5.5s);
        const int sector = TopSector();
        const int prize = prizes[sector];
        // Even sectors pay coins and odd ones pay reveals. With a list that begins 50, 1, 100, 2,
        // sector 2 adds 100 coins and then shows 200, while sector 3 adds 2 reveals and then shows
        // 4.
        EXPECT_EQ(std::pair(Player::Coins() - before.first, Player::RevealUses() - before.second),
                  sector % 2 == 0 ? std::pair(prize, 0) : std::pair(0, prize));
        EXPECT_EQ(PrizeWheel::PrizeOf(sector), 2 * prize);
        EXPECT_FALSE(Shows("SpinButton"));
        EXPECT_THAT(TextOf("CountdownLabel"), testing::StartsWith("12:59:"));

        Puppeteer::PressBack();
        Step(0.5s);
        Clock::Skip(24h);
    }
}

TEST_F(RewardScreensTest, AWheelPrizeCutShortByAKillIsPaidOnceAtTheNextStart)
{
    const auto balance = [] { return std::pair(Player::Coins(), Player::RevealUses()); };
    const auto before = balance();
    Open(ScreenID::SpinningWheel);
    const std::vector<int> prizes = Hawk::SpinnerData().RewardList;
    Puppeteer::Tap("SpinButton");
    // The spin is recorded before its prize is paid, and the kill is placed between these two
    // moments.
    ASSERT_TRUE(StepUntil([] { return Hawk::SpinnerData().SpinCount == 1; }));
    ASSERT_EQ(balance(), before) << "paid before its flight";
    // The won sector is found as the first entry that differs from the copy, since winning doubles
    // it. If 100 at index 2 has become 200, the sector is 2 and the player is owed 100 coins.
    const auto won = std::ranges::mismatch(prizes, Hawk::SpinnerData().RewardList).in1;
    ASSERT_NE(won, prizes.end());
    const auto sector = won - prizes.begin();
    const auto expected =
        sector % 2 == 0 ? std::pair(before.first + *won, before.second) : std::pair(before.first, before.second + *won);

    Restart();
    Launch();
    EXPECT_EQ(balance(), expected);
    EXPECT_EQ(Hawk::SpinnerData().SpinCount, 1);
    // A second restart shows that the owed prize was struck off when it was paid.
    Restart();
    Launch();
    EXPECT_EQ(balance(), expected);
}

TEST_F(RewardScreensTest, ACoinRewardIsPaidOnceWhetherItIsClaimedOrTheGameIsKilled)
{
    const int before = Player::Coins();
    const CoinRewardInfo gift{.Coins = 250, .Source = RewardSourceType::Daily};

    // Killed while the screen is open: the next start pays.
    Open(ScreenID::CoinReward, gift);
    ASSERT_EQ(Player::Coins(), before);
    Restart();
    Launch();
    EXPECT_EQ(Player::Coins(), before + 250);

    // Claimed: paid when the coins land, and not again at the next start.
    Open(ScreenID::CoinReward, gift);
    Puppeteer::Tap("ClaimButton");
    Step(3s);
    EXPECT_EQ(Player::Coins(), before + 500);
    Restart();
    Launch();
    EXPECT_EQ(Player::Coins(), before + 500);
}

TEST_F(RewardScreensTest, TheWheelSurvivesOddSettings)
{
    // A remote list too short for the wheel, or none at all, gives the prizes that the game ships.
    const std::vector<int> shipped{50, 1, 100, 2, 25, 1, 250, 3};
    for (const char* remote : {R"({"_Version": 1, "_RewardList": [1, 2]})", R"({"_Version": 1})"}) {
        Hawk::SpinnerSettings() = FromJson<SpinnerSettings>(remote);
        Hawk::StartSpinner();
        PrizeWheel::RenewCycle();
        EXPECT_EQ(Hawk::SpinnerData().RewardList, shipped) << remote;
    }

    // With no spins allowed the wheel still opens and shows its prizes, but offers neither a spin
    // nor an ad for one.
    Hawk::SpinnerSettings().MaxSpinCount = 0;
    Open(ScreenID::SpinningWheel);
    EXPECT_EQ(PrizeWheel::PrizeOf(7), 3);
    EXPECT_FALSE(Shows("SpinButton") || Shows("RewardAdButton"));

    Hawk::SpinnerSettings().MaxSpinCount = 1;
    // Two spins against a limit of one must leave 0 and not -1, and renewing within the same cycle
    // must not give a spin back.
    Hawk::OnSpin(0);
    Hawk::OnSpin(0);
    PrizeWheel::RenewCycle();
    EXPECT_EQ(PrizeWheel::SpinsLeft(), 0);

    for (int draw = 0; draw < 1000; ++draw) {
        const int angle = PrizeWheel::DrawAngle();
        // Adding 357 is a full turn less 3 degrees, which avoids negative angles. A drawn 90
        // compares the sectors at 87 and 93, so the wheel never stops within 3 degrees of a
        // border. The draw is random, hence the many rounds.
        ASSERT_EQ(PrizeWheel::SectorAt(angle + 357), PrizeWheel::SectorAt(angle + 3)) << angle;
    }
}

TEST_F(RewardScreensTest, TheGiftComesBackADayAfterItWasTaken)
{
    Puppeteer::Tap("GiftButton");
    Step(0.5s);
    EXPECT_EQ(Screen(), ScreenID::CoinReward);

    // The gift is not claimed before the restart, yet the day's wait is already running: opening
    // it is what counts as taking it.
    Restart();
    Launch();
    EXPECT_THAT(TextOf("TimeLabel"), testing::StartsWith("23:59:"));
    EXPECT_THROW(Puppeteer::Tap("GiftButton"), std::exception);
    Clock::Skip(24h);
    Step(1.1s);
    EXPECT_TRUE(Shows("GiftAvailableLabel"));
}

TEST_F(RewardScreensTest, TheShopSellsOnceForTwoQuickTapsAndNeverOnCredit)
{
    Hawk::ShopConfig().RevealCoinItem = {.CoinCost = 400, .Amount = 0};
    Open(ScreenID::Shop);
    // The player starts with 1000 coins. The first two rounds sell one reveal each, leaving 600
    // and then 200, and in the third 200 doesn't cover 400. The second tap of a round must buy
    // nothing, and an Amount of 0 still gives one reveal.
    for (const int expected : {1, 2, 2}) {
        Puppeteer::Tap("BuyButton");
        Puppeteer::Tap("BuyButton");
        Step(2.1s);
        EXPECT_EQ(Player::RevealUses(), expected);
    }
    EXPECT_EQ(Player::Coins(), 200);
}

TEST_F(RewardScreensTest, AnUnlockIsAnsweredOnceAndCannotBeBackedOutOf)
{
    // Both openings write to this list, so its order and length show which callback ran and how
    // often. It is captured by reference and must outlive the request.
    std::vector<std::string> answers;
    const UnlockRequest request{.Price = 500,
                                .UnlockInfo = {UnlockType::Bones, 1, 500},
                                .OnUnlocked = [&](const UnlockInfo&) { answers.emplace_back("yes"); },
                                .OnUnlockedCanceled = [&] { answers.emplace_back("no"); }};
    Open(ScreenID::UnlockConfirmation, request);
    Puppeteer::Tap("CancelUnlockButton");
    Step(0.5s);

    Open(ScreenID::UnlockConfirmation, request);
    Puppeteer::Tap("UnlockButton");
    // Once the unlock is pressed, neither cancel nor back may add a "no" or close the screen
    // early. It closes by itself between two and three seconds later.
    Puppeteer::Tap("CancelUnlockButton");
    Puppeteer::PressBack();
    Step(2s);
    EXPECT_EQ(Screen(), ScreenID::UnlockConfirmation);
    Step(1s);
    EXPECT_THAT(answers, testing::ElementsAre("no", "yes"));
    EXPECT_EQ(Screen(), ScreenID::Main);
}

} // namespace
} // namespace Pipstone
