/*
 * Plays the game from its first start, through the tutorial and into matches against the computer.
 * Two tests kill the process in the middle of play and start it again, to show that a match
 * resumes as it stood and that an unfinished tutorial is offered anew. The last one checks how
 * screens and message boxes give way to one another.
 */
#include "support/DrivenGame.h"

#include <gmock/gmock.h>

namespace Pipstone {
namespace {

// Describes a table as names joined to their texts, so a count of 14 gives "BoneyardCount14". Two
// tables can then be compared whole.
std::vector<std::string> BonesAndScores(const DrivenState& state)
{
    std::vector<std::string> seen;
    for (const VisibleObject& object : state.Objects) {
        const bool isBone =
            object.Name.starts_with("Hand") || (object.Name.starts_with("Bone") && object.Name.ends_with(')'));
        if (isBone || object.Name.ends_with("Score") || object.Name == "BoneyardCount") {
            seen.push_back(object.Name + object.Text);
        }
    }
    return seen;
}

TEST(FirstStart, LeadsThroughTheTutorialToAMatchThatSurvivesBeingKilled)
{
    DrivenGame game({"--seed", "3"});
    ASSERT_NO_FATAL_FAILURE(game.FinishTutorial());
    game.Tap("ComputerButton");
    game.Tap("BlockButton");

    for (int kill = 0; kill < 3; ++kill) {
        ASSERT_TRUE(game.Reaches("Game"));
        for (int moment = 0; moment < 14; ++moment) {
            game.PlayAMoment();
        }
        // Waits for a turn of the player's own, which nothing disturbs.
        for (game.Step(8s); game.State().Screen != "Game" || game.State().Find("EndMarker"); game.Step(8s)) {
            game.PlayAMoment();
        }
        // Taken before the kill, which gives the game no chance to save on its way out.
        const std::vector<std::string> before = BonesAndScores(game.State());

        game.Kill();
        game.Start();
        ASSERT_TRUE(game.Reaches("Main"));
        game.Step(1s);
        game.Tap("ComputerButton");
        game.Tap("BlockButton");
        // The taps are those that began the match, but a saved one is now offered for continuing.
        game.Tap("ContinueButton");
        EXPECT_THAT(BonesAndScores(game.State()), testing::UnorderedElementsAreArray(before));
    }
    EXPECT_TRUE(game.PlaysUntil("NoBetGameResults", PlayStyle::Drags));
}

TEST(FirstStart, ATutorialKilledAfterItsFirstMoveIsOfferedAgainAtTheNextStart)
{
    DrivenGame game({"--seed", "5"});
    ASSERT_TRUE(game.Reaches("Game"));
    // The object named just "Hand" is left out of the count.
    const auto handSize = [&game] {
        return std::ranges::count_if(game.State().Objects, [](const VisibleObject& object) {
            return object.Name.starts_with("Hand") && object.Name != "Hand";
        });
    };
    const auto dealt = handSize();
    for (int moment = 0; moment < 40 && handSize() == dealt; ++moment) {
        game.PlayAMoment();
    }
    // Without a bone played, the kill would come before the first move and prove nothing.
    ASSERT_LT(handSize(), dealt);

    game.Kill();
    game.Start();
    ASSERT_NO_FATAL_FAILURE(game.FinishTutorial());
    game.Tap("ComputerButton");
    game.Tap("DrawButton");
    EXPECT_TRUE(game.Reaches("Game"));
}

TEST(FirstStart, ScreensStackMessageBoxesQueueAndEscapeGoesBack)
{
    DrivenGame game({"--seed", "4"});
    ASSERT_NO_FATAL_FAILURE(game.FinishTutorial());
    game.Tap("ComputerButton");
    game.Do("open GameOption");
    EXPECT_TRUE(game.Reaches("GameOption"));

    game.Do("message YES NO RULES");
    for (const char* text : {"Yes", "No", "Rules"}) {
        game.Step(0.5s);
        // Going back must not dismiss a message box; only its button does, and then the next in
        // the queue shows.
        game.Do("back");
        ASSERT_NE(game.State().Find("Message"), nullptr);
        EXPECT_EQ(game.State().Find("Message")->Text, text);
        game.Tap("OkButton");
    }
    // With the messages gone, going back closes GameOption first and then ModeSelection, which lay
    // beneath it.
    for (const char* screen : {"ModeSelection", "Main"}) {
        game.Do("back");
        game.Step(1.1s);
        EXPECT_EQ(game.State().Screen, screen);
    }
    EXPECT_THROW(game.Do("tap Nothing"), std::runtime_error);
}

} // namespace
} // namespace Pipstone
