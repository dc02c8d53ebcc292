#include "support/DrivenGame.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace Pipstone {
namespace {

namespace fs = std::filesystem;

/// The game's drive program with its shipped files, some of which are broken. The program finds its files beside its
/// own folder, so it is linked into a folder of its own, and the files that stay whole are links to the real ones.
class BrokenInstall {
public:
    explicit BrokenInstall(const std::vector<std::string>& broken)
    {
        const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
        const fs::path root = m_Folder.Path();
        fs::create_directories(root / "bin");
        std::error_code otherDevice;
        fs::create_hard_link(programs / "pipstone-drive", Program(), otherDevice);
        if (otherDevice) {
            fs::copy_file(programs / "pipstone-drive", Program());
        }
        const fs::path shipped = programs.parent_path() / "share/pipstone";
        fs::create_directories(root / "share/pipstone");
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(shipped, fs::directory_options::follow_directory_symlink)) {
            const fs::path relative = entry.path().lexically_relative(shipped);
            const fs::path copy = root / "share/pipstone" / relative;
            if (entry.is_directory()) {
                fs::create_directories(copy);
            } else if (std::ranges::find(broken, relative.string()) != broken.end()) {
                std::ofstream(copy) << "{";
            } else {
                fs::create_symlink(entry.path(), copy);
            }
        }
    }

    std::string Program() const { return m_Folder.Path() + "/bin/pipstone-drive"; }

private:
    TemporaryFolder m_Folder;
};

void FinishTutorial(DrivenGame& game)
{
    ASSERT_TRUE(game.Reaches("Game"));
    ASSERT_TRUE(game.PlaysUntil("NoBetGameResults"));
    EXPECT_TRUE(game.State().ShowsText("Victory!"));
    game.Step(8s);
    game.Do("home");
    ASSERT_TRUE(game.Reaches("Main"));
}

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
    ASSERT_NO_FATAL_FAILURE(FinishTutorial(game));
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
        const std::vector<std::string> before = BonesAndScores(game.State());

        game.Kill();
        game.Start();
        ASSERT_TRUE(game.Reaches("Main"));
        game.Step(1s);
        game.Tap("ComputerButton");
        game.Tap("BlockButton");
        game.Tap("ContinueButton");
        EXPECT_THAT(BonesAndScores(game.State()), testing::UnorderedElementsAreArray(before));
    }
    EXPECT_TRUE(game.PlaysUntil("NoBetGameResults", PlayStyle::Drags));
}

TEST(FirstStart, ABrokenSeedCatalogueIsReportedAndTheTutorialIsStillPlayed)
{
    const BrokenInstall install({"data/seeds.json"});
    DrivenGame game({"--seed", "3"}, {install.Program()});
    game.Tolerate("DB Error: data/seeds.json: The text is not valid JSON");
    ASSERT_NO_FATAL_FAILURE(FinishTutorial(game));
}

TEST(FirstStart, ScreensStackMessageBoxesQueueAndEscapeGoesBack)
{
    DrivenGame game({"--seed", "4"});
    ASSERT_NO_FATAL_FAILURE(FinishTutorial(game));
    game.Tap("ComputerButton");
    game.Do("open GameOption");
    EXPECT_TRUE(game.Reaches("GameOption"));

    game.Do("message YES NO RULES");
    for (const char* text : {"Yes", "No", "Rules"}) {
        game.Step(0.5s);
        game.Do("back");
        ASSERT_NE(game.State().Find("Message"), nullptr);
        EXPECT_EQ(game.State().Find("Message")->Text, text);
        game.Tap("OkButton");
    }
    for (const char* screen : {"ModeSelection", "Main"}) {
        game.Do("back");
        game.Step(1.1s);
        EXPECT_EQ(game.State().Screen, screen);
    }
    EXPECT_THROW(game.Do("tap Nothing"), std::runtime_error);
}

} // namespace
} // namespace Pipstone
