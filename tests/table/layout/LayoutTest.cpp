/*
 * Checks where the position solvers put the bones of a line, in units where a bone is 1 long and
 * 0.5 wide and Y points up. Small tables are built move by move and compared with exact centres,
 * which works because the expected coordinates are multiples of a quarter and so exact as floats.
 * Whole random rounds are then laid out by the thousand and searched for bones that cover each
 * other.
 */
#include "base/Random.h"
#include "match/search/RandomPlay.h"
#include "support/Boards.h"
#include "table/layout/BasePositionSolver.h"

#include <gmock/gmock.h>

#include <map>

namespace Pipstone {

namespace {

using Moves = std::initializer_list<std::pair<const char*, int>>;

PlacementCore LayOut(const Board& board, float screenRatio = 2)
{
    return BasePositionSolver::ForMode(board.DominoMode(), screenRatio)
        ->CalculatePositions(board.Line(), StartingBone::AtOrigin(*board.StartBone(), 0.9F));
}

// The first move lays the start bone with ending 0. In later moves the ending picks the arm: 1
// goes right, 2 left, 3 up and 4 down.
Board TableOf(DominoMode mode, Moves moves)
{
    Board board({.DominoMode = mode});
    for (const auto& [code, ending] : moves) {
        Play(board, code, ending);
    }
    return board;
}

using Centres = std::map<std::string, std::pair<float, float>>;

// The start bone belongs to no branch, so it is missing from the result.
Centres CentresOf(const PlacementCore& layout)
{
    Centres centres;
    for (const PlacementBranch& branch : layout.Branches) {
        for (const PlacementBranchItem& item : branch.Items) {
            const Vec2 centre = item.PlacementData.Position;
            centres[item.Connection.Child.Definition().Code()] = {centre.X, centre.Y};
        }
    }
    return centres;
}

/// Every coordinate is a multiple of a quarter, so bones share area exactly when they cover the same quarter square.
bool BonesOverlap(const Board& board)
{
    constexpr int Side = 256;
    // 256 quarter squares are 64 units, with the origin in the middle. Bones must stay within 32
    // units of it, because the bitset's operator[] checks no range.
    std::bitset<std::size_t{Side} * Side> covered;
    const auto cover = [&](const Bounds& box) {
        const Vec2 min = (box.Min() * 4) + Vec2{Side / 2.0F, Side / 2.0F};
        const int width = static_cast<int>(box.Size().X * 4);
        bool taken = false;
        // A bone covers 1 by 0.5 units, which is eight quarter squares: two rows of four when it
        // lies, four rows of two when it stands.
        for (int square = 0; square < 8; ++square) {
            auto bit = covered[((static_cast<int>(min.Y) + (square / width)) * Side) + static_cast<int>(min.X) +
                               (square % width)];
            taken |= bit;
            bit = true;
        }
        return taken;
    };
    bool overlap = cover(StartingBone::AtOrigin(*board.StartBone(), 1).DrawnBounds);
    for (const PlacementBranch& branch : LayOut(board).Branches) {
        for (const PlacementBranchItem& item : branch.Items) {
            overlap |= cover(item.PlacementData.GetBounds());
        }
    }
    return overlap;
}

int CountOverlappingRounds(DominoMode mode)
{
    // Seeding once here makes the random play, and with it the count, the same on each run.
    Random::Seed(1);
    int count = 0;
    for (int seed = 0; seed < 10000; ++seed) {
        Board board = DealtBoard({.Seed = seed, .DominoMode = mode, .MaxScore = 1000});
        while (PlayRandomAction(board)) {
        }
        count += BonesOverlap(board) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(LayoutTest, ALoneBoneIsItsOwnBounds)
{
    // The second part of the bounds is half the size, so a lying bone gives 0.5 by 0.25.
    EXPECT_EQ(LayOut(TableOf(DominoMode::Draw, {{"64", 0}})).TotalBounds, (Bounds{{}, {0.5F, 0.25F}}));
    EXPECT_EQ(LayOut(TableOf(DominoMode::AllFives, {{"66", 0}})).TotalBounds, (Bounds{{}, {0.25F, 0.5F}}));
}

TEST(LayoutTest, TheSnakeFoldsOneArmDownAndOneUpAndLaterOnASquatScreen)
{
    const Board board = TableOf(DominoMode::Draw, {{"66", 0}, {"64", 1}, {"63", 2}, {"42", 1}, {"31", 2}});
    const PlacementCore phone = LayOut(board);
    // The 66 stands upright and ends at X 0.25, so the 64 is centred at 0.75 and ends at 1.25. The
    // 42 folds down below that end: X is 1.25 - 0.25 and Y is -0.25 - 0.5.
    EXPECT_EQ(CentresOf(phone),
              (Centres{{"64", {0.75F, 0}}, {"63", {-0.75F, 0}}, {"42", {1, -0.75F}}, {"31", {-1, 0.75F}}}));
    EXPECT_EQ(phone.TotalBounds, (Bounds{{}, {1.25F, 1.25F}}));
    EXPECT_EQ(phone.Branches[0].Items[1].PlacementData.Top, (Vec2{0, 1}));

    const Board three = TableOf(DominoMode::Draw, {{"66", 0}, {"64", 1}, {"42", 1}, {"21", 1}});
    EXPECT_EQ(CentresOf(LayOut(three, 2))["42"], std::pair(1.0F, -0.75F));
    // Here the 42 goes straight on, from 1.25 to 2.25, where the wider screen made it fold.
    EXPECT_EQ(CentresOf(LayOut(three, 1.33F))["42"], std::pair(1.75F, 0.0F));
}

TEST(LayoutTest, OnASmallTableADoubleGoesStraightAndTheNextBoneLeavesItsEnd)
{
    const auto layout = LayOut(TableOf(DominoMode::Draw, {{"66", 0}, {"64", 1}, {"44", 1}, {"42", 1}, {"21", 1}}));
    // The 44 stands across the arm and reaches down to Y -0.5, so the 42 hangs below it from -0.5
    // to -1.5. The 21 then runs back to the left, level with the lower end of the 42.
    EXPECT_EQ(CentresOf(layout),
              (Centres{{"64", {0.75F, 0}}, {"44", {1.5F, 0}}, {"42", {1.5F, -1}}, {"21", {0.75F, -1.25F}}}));
}

TEST(LayoutTest, TheSpiralHasFourArmsThatTurnClockwise)
{
    const auto layout = LayOut(
        TableOf(DominoMode::AllFives, {{"66", 0}, {"61", 1}, {"62", 2}, {"63", 3}, {"64", 4}, {"10", 1}, {"30", 3}}));
    // The right arm turns down with the 10 and the upper arm turns right with the 30, both
    // clockwise.
    EXPECT_EQ(CentresOf(layout), (Centres{{"61", {0.75F, 0}},
                                          {"62", {-0.75F, 0}},
                                          {"63", {0, 1}},
                                          {"64", {0, -1}},
                                          {"10", {1, -0.75F}},
                                          {"30", {0.75F, 1.25F}}}));
}

TEST(LayoutTest, NoTwoBonesOfASpiralShareArea)
{
    EXPECT_EQ(CountOverlappingRounds(DominoMode::AllFives), 0);
}

TEST(LayoutTest, TheSnakeWhichTestsForNoCollisionsHardlyEverOverlaps)
{
    const int count = CountOverlappingRounds(DominoMode::Draw);
    // Keeps the exact number in the test report, even when the limit of 20 in 10000 rounds is met.
    RecordProperty("OverlappingRounds", count);
    EXPECT_LE(count, 20);
}

} // namespace Pipstone
