/*
 * Checks how a seed becomes two hands and a boneyard, how seeds follow one another, and who starts
 * the first round. Exact bones are expected because a deal must come out the same on both devices
 * and on replay. ReversePlayers gives the first hand to Player2, and Reset deals the next round
 * from the following seed.
 */
#include "match/rules/Deal.h"

#include "base/EnumNames.h"
#include "match/rules/RoundRules.h"
#include "match/rules/Seeds.h"
#include "support/Boards.h"
#include "support/GameTest.h"

#include <climits>

namespace Pipstone {

using enum BoardPlayerType;
using testing::ElementsAre;

class DealTest : public GameTest {};

TEST_F(DealTest, CodesAreReadInEitherOrderAndUnknownBonesAreRefused)
{
    for (const char* code : {"64", "46", "4:6", " 64 "}) {
        EXPECT_EQ(BoneCollection::GetDefinition(code)->ID, 25) << code;
    }
    EXPECT_EQ(BoneCollection::GetDefinition("7"), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("Could not find BoneDefinition for code 7"));
    EXPECT_FALSE(Bone::FromID(-1));
    EXPECT_FALSE(Bone::FromID(28));
}

TEST_F(DealTest, TheGeneratorAndTheShuffleAreExact)
{
    DealGenerator generator(0);
    for (const int sample : {1559595546, 1755192844, 1649316166, 1198642031}) {
        EXPECT_EQ(generator.NextRaw(), sample);
    }

    const Board board({.Seed = 12345});
    EXPECT_EQ(board.Player1().BoneList(), Bones("10 66 54 42 53 62 20"));
    EXPECT_EQ(board.Player2().BoneList(), Bones("44 21 33 60 30 52 00"));
    EXPECT_EQ(board.Boneyard(), Bones("64 61 51 22 40 43 50 55 41 31 63 11 32 65"));

    const Board block({.Seed = 12345, .DominoMode = DominoMode::Block});
    EXPECT_EQ(block.Player1().BoneList(), board.Player1().BoneList());
    EXPECT_TRUE(block.Boneyard().empty());
}

TEST_F(DealTest, SeedsOfEitherSignAndOfAnySizeDealAlike)
{
    for (const auto& [seed, twin] : {std::pair(777, -777), {INT_MAX, INT_MIN}, {2000000000, -2000000000}}) {
        EXPECT_EQ(Board({.Seed = seed}).Boneyard(), Board({.Seed = twin}).Boneyard()) << seed;
    }
    // The seed after INT_MAX wraps to INT_MIN, a step that plain signed addition in C++ leaves
    // undefined.
    Board last({.Seed = INT_MAX});
    last.Reset();
    EXPECT_EQ(last.Seed(), INT_MIN);
}

TEST_F(DealTest, EachRoundTakesTheNextSeedUnlessOverridden)
{
    Board board({.Seed = 1000, .ReversePlayers = true});
    board.Reset();
    EXPECT_EQ(board.Player2().BoneList(), Deal::Shuffled(1001).FirstHand);

    // An override waits for the next Reset, so the log still names seed 1001. It replaces the
    // seating as well: without ReversePlayers the first hand goes back to Player1.
    board.OverrideSeed({.Seed = 5000});
    EXPECT_EQ(board.LogBoardActions(), "1001:1:0:2:0;");
    board.Reset();
    EXPECT_EQ(board.Player1().BoneList(), Deal::Shuffled(5000).FirstHand);
}

TEST_F(DealTest, TheDebugDealIsFixedAndKeepsTheTurn)
{
    Board board({.DebugMode = true});
    board.SetStartingPlayer(Player1);
    board.PassTurn();
    EXPECT_EQ(board.CurrentPlayer().BoneList(), Bones("00 61"));
    EXPECT_EQ(board.OtherPlayer().BoneList(), Bones("42 55"));
}

TEST_F(DealTest, TheBestDoubleOrElseTheHeaviestBoneStarts)
{
    // A double beats a heavier plain bone, as 11 beats 65. The double blank earns no such
    // preference: 00 with 21 loses to the 4 pips of 31. Without a double the pips decide, and the
    // tie of 63 and 54, 9 each, goes to 54.
    const std::tuple<const char*, const char*, BoardPlayerType> cases[] = {
        {"11 10", "65 00", Player1}, {"22 65", "33 10", Player2}, {"00 21", "31", Player2},
        {"64", "00 63", Player1},    {"63", "54", Player2},
    };
    for (const auto& [hand, otherHand, starter] : cases) {
        EXPECT_EQ(FirstRoundStarter(BoardWith({}, hand, otherHand)), starter) << hand << " against " << otherHand;
    }
}

TEST_F(DealTest, BothDevicesAgreeOnWhoStartsAfterATie)
{
    // Reversing the seats reverses the answer, so the same hand starts on both devices.
    for (const int seed : {2941, 8385}) {
        EXPECT_EQ(FirstRoundStarter(Board({.Seed = seed})), Player2);
        EXPECT_EQ(FirstRoundStarter(Board({.Seed = seed, .ReversePlayers = true})), Player1);
    }
}

TEST_F(DealTest, SeedsComeFromTheVaultOrAreMadeFresh)
{
    EXPECT_EQ(SeedGenerator::Generate(99900), 38);
    EXPECT_NE(SeedVault::GetMatchIntroSeed(0), SeedVault::GetMatchIntroSeed(0));

    SeedVault{.SeedDictionary = {{SeedDifficulty::VeryEasy, {{-1, -2, -3}}}, {SeedDifficulty::Hard, {}}}}.Initialize();
    // The index wraps round the list: 7 modulo 3 is 1, which picks -2. The negative values make
    // vault seeds easy to tell from fresh ones, which the empty Hard list falls back to.
    EXPECT_EQ(SeedVault::GetMatchIntroSeed(7), -2);
    EXPECT_LT(SeedVault::GetRandomDifficultySeed(SeedDifficulty::VeryEasy), 0);
    EXPECT_GE(SeedVault::GetRandomDifficultySeed(SeedDifficulty::Hard), 0);

    SeedVault shipped = SeedVault::Load();
    for (const SeedDifficulty difficulty : EnumValues<SeedDifficulty>()) {
        EXPECT_GE(shipped.SeedDictionary[difficulty].Values.size(), 100U);
    }
}

} // namespace Pipstone
