#include "base/EnumNames.h"
#include "match/store/GameStateManager.h"
#include "support/MatchTest.h"

namespace Pipstone {

using enum DominoMode;
using testing::UnorderedElementsAreArray;

class SavedMatchTest : public MatchTest {
protected:
    static void StartAndSave(DominoMode mode)
    {
        GameStateManager manager;
        manager.RegisterGameStart(LocalMatch(mode, 7));
        Store().InitializeWithParams(LocalMatch(mode, 7));
        manager.SaveState(Store().Board(), false, 0, 0);
    }
};

TEST_F(SavedMatchTest, AMatchThatIsKilledAtEveryTurnGoesOnFromThatTurn)
{
    for (const DominoMode mode : EnumValues<DominoMode>()) {
        StartAndSave(mode);
        while (AwaitLocalTurn()) {
            const Board before = Store().Board();
            GameStateManager().SaveState(before, false, 0, Store().ElapsedSeconds());
            Restart();
            OpenTable();
            Store().InitializeWithState(GameStateManager().GetState(mode).value());

            const Board& after = Store().Board();
            ASSERT_TRUE(Store().AwaitsAction(BoardPlayerType::Player1));
            ASSERT_THAT(EndValues(after), UnorderedElementsAreArray(EndValues(before)));
            ASSERT_EQ(after.Boneyard(), before.Boneyard());
            for (const BoardPlayerType type : {BoardPlayerType::Player1, BoardPlayerType::Player2}) {
                ASSERT_THAT(after.PlayerOf(type).BoneList(),
                            UnorderedElementsAreArray(before.PlayerOf(type).BoneList()));
                ASSERT_EQ(after.PlayerOf(type).TotalScore(), before.PlayerOf(type).TotalScore());
                ASSERT_EQ(after.PlayerOf(type).RoundScore(), before.PlayerOf(type).RoundScore());
            }
            ActAtRandom();
        }
    }
}

TEST_F(SavedMatchTest, OnlyAMatchThatIsItselfSavedTouchesTheSave)
{
    StartAndSave(Draw);
    GameParams fast = LocalMatch(Draw, 1);
    fast.FastMode = true;
    for (const GameParams& other :
         {fast, OnlineMatch(MatchType::RemoteFriend, EAdvType::Remote, 1), LocalMatch(Block, 1)}) {
        GameStateManager manager;
        manager.RegisterGameStart(other);
        manager.RegisterGameEnd({.MatchType = other.MatchType, .Mode = other.DominoMode, .FastMode = other.FastMode});
        EXPECT_TRUE(GameStateManager().GetState(Draw).value().IsValid());
    }

    GameStateManager().RegisterGameStart(LocalMatch(Draw, 1));
    EXPECT_FALSE(GameStateManager().GetState(Draw).value().IsValid());
    GameStateManager().RegisterGameEnd({.MatchType = MatchType::LocalSingle, .Mode = Draw});
    GameStateManager().SaveState(Store().Board(), false, 0, 0);
    EXPECT_FALSE(GameStateManager().GetState(Draw));
}

TEST_F(SavedMatchTest, ADamagedMatchCountsAsNoneAndSparesTheOthers)
{
    StartAndSave(Draw);
    StartAndSave(AllFives);
    GameStateData data = GameStateData::Load("komboi");
    data.States[0].BoardSaveData.P1Bones[0] = 99;
    data.Save();

    EXPECT_FALSE(GameStateManager().GetState(Draw));
    EXPECT_TRUE(GameStateManager().GetState(AllFives));
    EXPECT_FALSE(GameStateManager().GetState(static_cast<DominoMode>(7)));
}

} // namespace Pipstone
