#include "config/Hawk.h"
#include "match/store/DominoStore.h"
#include "platform/Reachability.h"
#include "profile/Player.h"
#include "screens/online/SimulatedOpponent.h"
#include "support/StartedGameTest.h"

#include <set>

namespace Pipstone {
namespace {

class LobbyTest : public StartedGameTest {
protected:
    static GameParams RematchOfferedAt(Ticks date)
    {
        return {.AdvType = EAdvType::Faker,
                .MatchParams =
                    MatchParams{.IsPlayer1 = true, .P2Name = "Ada", .MaxScore = 50, .TurnMaxTime = 30, .Seed = 2941},
                .FakerRematch = true,
                .FakerDateTicks = date};
    }
};

TEST_F(LobbyTest, OfflineItOffersARetryWhichSeatsASimulatedOpponentForOneStake)
{
    const int coins = Player::Coins();
    Open(ScreenID::Lobby, Hawk::CreateParams(DominoMode::Block));
    Step(0.5s);
    EXPECT_THAT(TextOf("Message"), testing::StartsWith("Couldn't connect"));

    Reachability::Force(true);
    Tap("OkButton");
    ASSERT_TRUE(Reaches(ScreenID::Game));
    Step(1s);
    EXPECT_EQ(DominoStore::Instance()->AdvType(), EAdvType::Faker);
    EXPECT_EQ(DominoStore::Instance()->DominoMode(), DominoMode::Block);
    EXPECT_TRUE(DominoStore::Instance()->IsIntroMatch());
    EXPECT_EQ(Player::Coins(), coins - Hawk::MatchConfig().MatchCost);
}

TEST_F(LobbyTest, WhatAnEarlierOpeningWasWaitingForStartsNoMatch)
{
    Reachability::Force(true);
    const int coins = Player::Coins();
    Open(ScreenID::Lobby, Hawk::CreateParams(DominoMode::Draw));
    Step(1.5s);
    Puppeteer::PressBack();
    ASSERT_TRUE(Reaches(ScreenID::Main));

    Open(ScreenID::Lobby, RematchOfferedAt(Clock::LocalTicks() - TicksPerDay));
    Step(10s);
    EXPECT_THAT(TextOf("Message"), testing::HasSubstr("no longer available"));
    Tap("OkButton");
    EXPECT_TRUE(Reaches(ScreenID::Main));
    EXPECT_EQ(Player::Coins(), coins);
}

TEST_F(LobbyTest, AFreshRematchOfferSeatsTheSameOpponentAgain)
{
    Reachability::Force(true);
    Open(ScreenID::Lobby, RematchOfferedAt(Clock::LocalTicks()));
    ASSERT_TRUE(Reaches(ScreenID::Game));
    Step(1s);
    EXPECT_EQ(DominoStore::Instance()->P2Name(), "Ada");
    EXPECT_EQ(DominoStore::Instance()->Seed(), 2941);
    EXPECT_TRUE(StepUntil([] { return DominoStore::Instance()->AwaitsAction(BoardPlayerType::Player1); }));
}

TEST_F(LobbyTest, DrawnLevelsStayPositiveAndNearThePlayers)
{
    std::set<int> levels;
    for (int draw = 0; draw < 200; ++draw) {
        levels.insert(SimulatedOpponent::GenP2Level(3));
    }
    EXPECT_THAT(levels, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(LobbyTest, ARoomCodeOfTheWrongLengthIsRefusedAtOnce)
{
    Open(ScreenID::JoinRoom, std::string("ABCDEF"));
    Step(0.5s);
    EXPECT_THAT(TextOf("Message"), testing::HasSubstr("5 characters"));
}

TEST_F(LobbyTest, TheInvitationRewardCannotBeLeftUntilItIsPaid)
{
    const int coins = Player::Coins();
    Open(ScreenID::InviteReward, 3);
    EXPECT_THAT(TextOf("RewardDescLabel"), testing::ContainsRegex("3 friends.*1500"));
    Puppeteer::PressBack();
    Step(2.5s);
    EXPECT_EQ(Player::Coins(), coins + 1500);
    Tap("CloseButton");
    EXPECT_TRUE(Reaches(ScreenID::Main));
}

} // namespace
} // namespace Pipstone
