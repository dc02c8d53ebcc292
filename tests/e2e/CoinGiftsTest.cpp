#include "base/EnumNames.h"
#include "support/DrivenGame.h"
#include "support/FlakyProxy.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Pipstone {
namespace {

constexpr int StartingCoins = 1000;

/// What goes wrong between the server handing the gifts out and the game paying them.
enum class Mishap { Undisturbed, KilledAfterTheCollection, AnswerLost };

/// The operator's coins for a player whose game runs, and reaches the server through a proxy.
class CoinGifts : public testing::TestWithParam<Mishap> {
protected:
    CoinGifts() { m_Server.ServeQuietHome(); }

    /// The amounts on the reward screens that show within that time, in order. One may follow another within a step.
    std::vector<std::string> RewardScreens(Seconds limit)
    {
        std::vector<std::string> shown;
        std::string showing;
        for (Seconds waited{}; waited < limit; waited += 0.5s) {
            const DrivenState state = m_Game.State();
            const std::string reward = state.Screen == "CoinReward" ? state.TextOf("RewardLabel") : "";
            if (!reward.empty() && reward != showing) {
                shown.push_back(reward);
            }
            showing = reward;
            m_Game.Step(0.5s);
        }
        return shown;
    }

    TestServer m_Server;
    FlakyProxy m_Proxy{m_Server.Port()};
    DrivenGame m_Game{{"--server", m_Proxy.Url()}};
};

TEST_P(CoinGifts, TwoGiftsAreEachPaidOnceWhateverGoesWrong)
{
    ASSERT_TRUE(m_Game.Reaches("Main"));
    m_Game.Step(3s);
    const std::string player = m_Game.State().TextOf("NameLabel");
    ASSERT_TRUE(m_Server.GiveCoins(player, 500));
    ASSERT_TRUE(m_Server.GiveCoins(player, 300));
    if (GetParam() == Mishap::AnswerLost) {
        m_Proxy.CutNext(FlakyProxy::Cut::BeforeGame, "givecoins");
    }

    // The game collects once a minute.
    if (GetParam() == Mishap::KilledAfterTheCollection) {
        ASSERT_TRUE(m_Game.Reaches("CoinReward", 70s));
        m_Game.Kill();
        m_Game.Start();
        ASSERT_TRUE(m_Game.Reaches("Main"));
        EXPECT_THAT(RewardScreens(70s), testing::IsEmpty());
    } else {
        // Gifts that arrive together share a screen.
        EXPECT_THAT(RewardScreens(GetParam() == Mishap::AnswerLost ? 150s : 75s), testing::ElementsAre("+800"));
    }
    EXPECT_EQ(m_Proxy.CutCount(), GetParam() == Mishap::AnswerLost ? 1 : 0);
    EXPECT_EQ(m_Game.State().Coins(), StartingCoins + 800);

    // Nothing comes again, in this run or the next.
    EXPECT_THAT(RewardScreens(70s), testing::IsEmpty());
    m_Game.Quit();
    m_Game.Start();
    ASSERT_TRUE(m_Game.Reaches("Main"));
    EXPECT_THAT(RewardScreens(70s), testing::IsEmpty());
    EXPECT_EQ(m_Game.State().Coins(), StartingCoins + 800);
}

TEST_F(CoinGifts, HundredsOfWaitingGiftsArePaidOnceAndAGiftAfterThemStillArrives)
{
    ASSERT_TRUE(m_Game.Reaches("Main"));
    const std::string player = m_Game.State().TextOf("NameLabel");
    // More than fit in one answer, or in one confirmation.
    for (int gift = 0; gift < 450; ++gift) {
        ASSERT_TRUE(m_Server.GiveCoins(player, 10));
    }

    EXPECT_THAT(RewardScreens(75s), testing::ElementsAre("+4500"));
    EXPECT_EQ(m_Game.State().Coins(), StartingCoins + 4500);

    // The server has heard of every one, or it would hand them out with the next.
    ASSERT_TRUE(m_Server.GiveCoins(player, 70));
    EXPECT_THAT(RewardScreens(75s), testing::ElementsAre("+70"));
    EXPECT_EQ(m_Game.State().Coins(), StartingCoins + 4570);
}

TEST_F(CoinGifts, APaidGiftReachesTheServerSoonAfterSoThatALostSaveKeepsIt)
{
    ASSERT_TRUE(m_Game.Reaches("Main"));
    m_Game.Step(3s);
    ASSERT_TRUE(m_Server.GiveCoins(m_Game.State().TextOf("NameLabel"), 450));
    ASSERT_TRUE(m_Game.Reaches("CoinReward", 70s));
    ASSERT_TRUE(m_Game.Reaches("Main"));
    EXPECT_EQ(m_Game.State().Coins(), StartingCoins + 450);

    // The server has settled the gift, so once the save is lost only the server's copy of the balance holds it.
    m_Game.Step(20s);
    m_Game.Kill();
    std::filesystem::remove(m_Game.DataFolder() + "/aoaulrh.dat");
    m_Game.Start();
    ASSERT_TRUE(m_Game.Reaches("Main"));
    m_Game.Step(3s);
    EXPECT_EQ(m_Game.State().Coins(), StartingCoins + 450);
}

INSTANTIATE_TEST_SUITE_P(, CoinGifts,
                         testing::Values(Mishap::Undisturbed, Mishap::KilledAfterTheCollection, Mishap::AnswerLost),
                         [](const auto& mishap) { return EnumName(mishap.param); });

} // namespace
} // namespace Pipstone
