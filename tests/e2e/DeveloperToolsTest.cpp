/*
 * Drives the hidden developer tools as a player would, through taps on a running game. A test
 * first gets past the keypad, usually with Unlock, which leaves the game on its main screen with
 * the handles of the console and the inspector in reach. RunOption then opens the console, runs
 * one entry and closes it again, so calls can follow one another. Rows in the tools share their
 * object names, so After finds a row by its text and TapCentre taps it by position.
 */
#include "base/Files.h"
#include "shell/devtools/ConsoleOptions.h"
#include "support/DrivenGame.h"
#include "support/TestServer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace Pipstone {
namespace {

using testing::HasSubstr;

// The short step keeps the taps within one quick series, which the handles and the version button
// count: seven taps take 0.35 s of the game's time.
void TapQuickly(DrivenGame& game, const std::string& name, int times)
{
    for (int tap = 0; tap < times; ++tap) {
        game.Do("tap " + name);
        game.Step(0.05s);
    }
}

// Tapping by name could not tell apart objects that share one, such as the ItemButton of each row.
void TapCentre(DrivenGame& game, const VisibleObject& object)
{
    game.Do(fmt::format("tap {} {}", object.Centre().X, object.Centre().Y));
    game.Step(0.5s);
}

/// The first object of that name, from the one that shows the text on.
VisibleObject After(DrivenGame& game, std::string_view text, std::optional<std::string_view> name = std::nullopt)
{
    // The list is kept in a local variable because the iterators below point into it.
    const std::vector<VisibleObject> objects = game.State().Objects;
    auto found = std::ranges::find(objects, text, &VisibleObject::Text);
    // The search starts at the object with the text, which may itself be the match. If the text
    // was not found, this range is empty, so one check below covers both misses.
    found = name ? std::ranges::find(found, objects.end(), *name, &VisibleObject::Name) : found;
    if (found == objects.end()) {
        throw std::runtime_error(fmt::format("Nothing shows \"{}\"", text));
    }
    return *found;
}

// Needs an unlocked game with the console closed, since it begins with the three taps that open
// it.
void RunOption(DrivenGame& game, std::string_view name)
{
    TapQuickly(game, "ConsoleHandle", 3);
    game.Tap("OptionsTab");
    TapCentre(game, After(game, name));
    game.Tap("SheetCloseButton");
}

void TypeCode(DrivenGame& game, std::string_view digits)
{
    for (const char digit : digits) {
        TapQuickly(game, fmt::format("Key{}", digit), 1);
    }
}

/// From the tutorial match, which a first start opens.
void OpenKeypad(DrivenGame& game)
{
    ASSERT_TRUE(game.Reaches("Game"));
    game.Do("open Settings");
    ASSERT_TRUE(game.Reaches("Settings"));
    TapQuickly(game, "VersionButton", 7);
}

// Starts from the tutorial match of a first start, and works only where the access code has not
// been set to another. A failed ASSERT leaves only the function it is in, so callers wrap this one
// in ASSERT_NO_FATAL_FAILURE.
void Unlock(DrivenGame& game)
{
    ASSERT_NO_FATAL_FAILURE(OpenKeypad(game));
    TypeCode(game, "90462");
    game.Tap("AcceptKey");
    game.Do("home");
    ASSERT_TRUE(game.Reaches("Main"));
}

TEST(DeveloperTools, OnlyTheConfiguredCodeOpensTheConsole)
{
    DrivenGame game({"--set", "DeveloperAccessCode=13579"});
    ASSERT_NO_FATAL_FAILURE(OpenKeypad(game));
    // Deleting before a digit has been typed must do no harm.
    game.Tap("DeleteKey");
    for (const std::string wrong : {"90462", "13579000001"}) {
        TypeCode(game, wrong);
        // The label holds ten digits, so the eleven of the second code show as 1357900000. That
        // code also begins with the right one, which must not be enough.
        EXPECT_TRUE(game.State().ShowsText(wrong.substr(0, 10)));
        game.Tap("AcceptKey");
        ASSERT_NE(game.State().Find("CodeLabel"), nullptr);
        EXPECT_EQ(game.State().Find("CodeLabel")->Text, "");
    }
    game.Tap("KeypadCloseButton");
    TapQuickly(game, "VersionButton", 7);
    for (const char* name : {"Console", "ConsoleHandle", "InspectorHandle"}) {
        EXPECT_EQ(game.State().Find(name), nullptr) << name;
    }

    // Deleting the surplus 8 leaves 13579, the configured code.
    TypeCode(game, "135798");
    game.Tap("DeleteKey");
    game.Tap("AcceptKey");
    game.Tap("VersionButton");
    EXPECT_TRUE(game.State().ShowsText("Completed successfully!")) << "The log should reach back to the start";
}

TEST(DeveloperTools, EveryOptionRunsWithoutAnError)
{
    DrivenGame game({"--seed", "5"});
    ASSERT_NO_FATAL_FAILURE(Unlock(game));
    const std::map<std::string, std::string> screens{{"Start Gift", "CoinReward"},
                                                     {"Show invite friend", "InviteFriend"},
                                                     {"Show Invite reward", "InviteReward"},
                                                     {"Show Spinning Wheel", "SpinningWheel"},
                                                     {"Open Missions", "Missions"}};
    // The list is the program's own, so a new option is run here without a change to this test.
    // Only those that open a screen need an entry in the map.
    for (const ConsoleOption& option : ConsoleOptions()) {
        SCOPED_TRACE(option.Name);
        RunOption(game, option.Name);
        if (screens.contains(option.Name)) {
            EXPECT_EQ(game.State().Screen, screens.at(option.Name));
            game.Do("home");
        }
        game.Step(1s);
    }
    game.Step(10s);
    EXPECT_TRUE(game.State().HasPanel("Message"));
}

TEST(DeveloperTools, OptionsEndARoundAndAMatch)
{
    DrivenGame game({"--seed", "5"});
    ASSERT_NO_FATAL_FAILURE(Unlock(game));
    game.Tap("ComputerButton");
    game.Tap("BlockButton");
    ASSERT_TRUE(game.Reaches("Game"));
    game.Step(5s);
    RunOption(game, "End Round Lose");
    ASSERT_TRUE(game.Reaches("GameRoundStats"));
    ASSERT_TRUE(game.PlaysUntil("Game"));
    game.Step(5s);
    RunOption(game, "Win Game");
    ASSERT_TRUE(game.PlaysUntil("NoBetGameResults"));
    EXPECT_TRUE(game.State().ShowsText("Victory!"));
}

TEST(DeveloperTools, TheInspectorShowsCurrentValuesAndRunsFunctions)
{
    DrivenGame game;
    ASSERT_NO_FATAL_FAILURE(Unlock(game));
    // Two taps, a pause and two more must not open the inspector, though they make four. The pause
    // starts the count afresh, so the single tap that follows is the third of its series and opens
    // it.
    TapQuickly(game, "InspectorHandle", 2);
    game.Step(0.6s);
    TapQuickly(game, "InspectorHandle", 2);
    EXPECT_EQ(game.State().Find("Inspector"), nullptr);
    TapQuickly(game, "InspectorHandle", 1);

    EXPECT_EQ(After(game, "AdsDisabled", "ItemValue").Text, "False");
    RunOption(game, "Stop Ads");
    EXPECT_EQ(After(game, "AdsDisabled", "ItemValue").Text, "True");

    game.Tap("FunctionsTab");
    // The same function runs twice to show its value turning on and off again.
    for (const auto& [function, result] :
         {std::pair{"ToggleForceHuman", "True"}, {"ToggleForceHuman", "False"}, {"AdInspector", "n/a"}}) {
        TapCentre(game, After(game, function, "ItemButton"));
        EXPECT_EQ(After(game, function, "ItemValue").Text, result);
    }

    game.Tap("RemoteTab");
    EXPECT_FALSE(game.State().ShowsText("Exec"));
    TapCentre(game, After(game, "Json Field", "ItemButton"));
    // The line break and two spaces after the brace show that the JSON is laid out for reading.
    EXPECT_THAT(After(game, "MatchConfig", "ViewerText").Text, HasSubstr("{\n  \""));
}

TEST(DeveloperTools, TheConsolesDumpReachesTheServerAsAReport)
{
    const TestServer server;
    DrivenGame game({"--server", server.Url()});
    ASSERT_NO_FATAL_FAILURE(Unlock(game));
    RunOption(game, "Log FCM Token");
    // RunOption has closed the console, so it is opened again to send the log, which now holds the
    // token's line.
    TapQuickly(game, "ConsoleHandle", 3);
    game.Tap("SendLogButton");
    ASSERT_TRUE(game.Reaches("SendLog"));
    for (const char* field : {"NameField", "IDField", "DescriptionField"}) {
        game.Tap(field);
        game.Do("type tester");
    }
    game.Tap("SendButton");
    ASSERT_TRUE(game.Reaches("Main"));

    const std::string database = server.DataFolder() + "/pipstone.db";
    // SQLite may still hold recent writes in the write-ahead log beside the database, so both
    // files are searched.
    const std::string stored = ReadWholeFile(database).value_or("") + ReadWholeFile(database + "-wal").value_or("");
    EXPECT_NE(stored.find("ConsoleItems"), std::string::npos);
    const std::size_t token = stored.find("FCM Token: ");
    ASSERT_NE(token, std::string::npos);
    // The label's 11 characters, 4 of the token, 8 stars and a backslash make 24. The backslash
    // right after the stars shows that no more of the token follows.
    EXPECT_THAT(stored.substr(token, 24), testing::MatchesRegex(R"(FCM Token: .{4}\*{8}\\)"));
}

} // namespace
} // namespace Pipstone
