/*
 * Exercises the in-game developer tools through the screen, by tapping buttons and reading texts.
 * Watches are registered with the inspector by id and read their object anew while its list is
 * open; the console shows the log and packs it into a dump.
 */
#include "config/inspector/HawkInspector.h"
#include "engine/Puppeteer.h"
#include "shell/devtools/DeveloperConsole.h"
#include "support/StartedGameTest.h"

#include <gmock/gmock.h>

namespace Pipstone {
namespace {

using InspectorTest = StartedGameTest;

struct Watched : virtual Referable {
    int Score = 7;
    std::vector<int> Hand{1, 2};
};

TEST_F(InspectorTest, WatchesFollowLiveObjectsAndOutliveThem)
{
    auto watched = std::make_unique<Watched>();
    const Ref<Watched> object = watched.get();
    // Before Create there is no inspector to hold a watch, so registering gives NoWatch instead of
    // failing.
    EXPECT_EQ(HawkInspector::Register("Early", object, &Watched::Score, ConvertToJson::No), HawkInspector::NoWatch);

    HawkInspector::Create();
    EXPECT_EQ(HawkInspector::Register("None", Ref<Watched>(), &Watched::Score, ConvertToJson::No),
              HawkInspector::NoWatch);
    // The two refused watches used up no ids, so numbering starts at 1.
    EXPECT_EQ(HawkInspector::Register("Hand", object, &Watched::Hand, ConvertToJson::Yes), 1);
    EXPECT_EQ(HawkInspector::Register("Score", object, &Watched::Score, ConvertToJson::No), 2);
    // Removed at once, so that only Hand and Score are left in the list.
    HawkInspector::RemoveWatch(HawkInspector::Register("Frame", Clock::FrameCount, ConvertToJson::No));
    HawkInspector::Instance()->Open();
    StepFrames(1);
    Tap("WatchesTab");

    Tap("ItemButton");
    EXPECT_EQ(TextOf("ViewerText"), "[\n  1,\n  2\n]");
    Tap("ViewerCloseButton");

    // With Hand gone, the ItemValue read below belongs to Score.
    HawkInspector::RemoveWatch(1);
    HawkInspector::Instance()->Open();
    watched->Score = 8;
    StepFrames(2);
    EXPECT_EQ(TextOf("ItemValue"), "8");
    // The watch holds no ownership: the object dies here, and its row stays and shows "n/a".
    watched.reset();
    StepFrames(1);
    EXPECT_EQ(TextOf("ItemValue"), "n/a");
}

TEST_F(InspectorTest, TheOpenConsoleFollowsTheEndOfALongLog)
{
    DeveloperConsole::Instance()->OpenLog();
    for (int line = 1; line <= 40; ++line) {
        Log::Info("Line {}", line);
        StepFrames(2);
    }
    Tap("CellButton");
    // The topmost visible cell has to be among the last 13 lines, which proves that the list
    // scrolled along with the log.
    EXPECT_THAT(TextOf("ViewerText"), testing::ContainsRegex("^Line (2[89]|3.|40)"));
    EXPECT_THAT(Puppeteer::VisibleObjects(), testing::Contains(testing::Field(&VisibleObject::Text, "Line 40")));
}

using ConsoleLogTest = GameTest;

TEST_F(ConsoleLogTest, TheConsolesDumpCountsRepeatsAndStaysSmallEnoughToSend)
{
    ConsoleLog::Initialize();
    for (int line = 0; line < 100; ++line) {
        // Quotes are the costly case, since each JSON layer escapes them: 20,000 become 40,000 in
        // the dump and 80,000 once it is sent as a string.
        Log::Info("{} {}", line, std::string(20'000, '"'));
    }
    for (int repeat = 0; repeat < 3; ++repeat) {
        Log::Info("Again");
    }
    const std::string dump = ConsoleDumpHelper::CreateConsoleDump();
    // Measured after the second escaping, because that is the size that gets sent.
    EXPECT_LT(ToJson(dump).size(), 512U * 1024);
    const std::vector<ConsoleDumpItem> items = FromJson<ConsoleDump>(dump).ConsoleItems;
    ASSERT_GT(items.size(), 2U);
    // The newest entries are the ones kept, and the three equal messages share a single item with
    // a count of 3.
    EXPECT_TRUE(items[items.size() - 2].Message.starts_with("99 "));
    EXPECT_EQ(items.back().Count, 3);
}

} // namespace
} // namespace Pipstone
