#include "base/Files.h"
#include "base/Hash.h"
#include "base/JsonValue.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "support/DrivenGame.h"
#include "support/TemporaryFolder.h"
#include "support/TestServer.h"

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

std::string TextOf(const DrivenState& state, std::string_view name)
{
    const VisibleObject* object = state.Find(name);
    return object ? object->Text : "";
}

TEST(BrokenInstall, ABrokenCatalogueIsReportedAndCostsOnlyWhatItHolds)
{
    for (const std::string catalogue : {"data/names.json", "data/countries.json", "data/seeds.json",
                                        "data/achievements.json", "data/missions.json"}) {
        SCOPED_TRACE(catalogue);
        const TestServer server;
        const BrokenInstall install({catalogue});
        DrivenGame game({"--seed", "3", "--server", server.Url()}, {install.Program()});
        game.Tolerate(catalogue + ": The text is not valid JSON");

        // A new player is still led through the tutorial.
        ASSERT_NO_FATAL_FAILURE(game.FinishTutorial());
        const std::string name = TextOf(game.State(), "NameLabel");
        EXPECT_FALSE(name.empty());

        // The profile reached the server, which ranks the player under that name.
        game.Do("open Leaderboard");
        ASSERT_TRUE(game.Reaches("Leaderboard"));
        game.Step(3s);
        EXPECT_EQ(TextOf(game.State(), "PlayerNameLabel"), name);
    }
}

/// The balance in the profile that the game saved in that folder.
int SavedCoins(const std::string& dataFolder)
{
    const std::optional<std::string> bytes = ReadWholeFile(dataFolder + "/aoaulrh.dat");
    const std::optional<std::string> text = FromBase64(SaveFormat::Shift.Decode(bytes.value_or("")));
    return Json::parse(text.value_or("{}")).value("Coins", -1);
}

TEST(BrokenInstall, OwedCoinsArePaidWhateverACollectablesCatalogueDoes)
{
    // A whole install is killed while a gift's screen is open, so that its coins are owed at the next start.
    const TestServer server;
    server.ServeQuietHome();
    DrivenGame owing({"--server", server.Url()});
    ASSERT_TRUE(owing.Reaches("Main"));
    owing.Step(3s);
    ASSERT_TRUE(server.GiveCoins(TextOf(owing.State(), "NameLabel"), 500));
    ASSERT_TRUE(owing.Reaches("CoinReward", 70s));
    owing.Kill();
    ASSERT_EQ(SavedCoins(owing.DataFolder()), 1000);

    for (const std::string catalogue : {"data/achievements.json", "data/portraits.json", "data/themes.json"}) {
        SCOPED_TRACE(catalogue);
        const BrokenInstall install({catalogue});
        DrivenGame game({}, {install.Program()});
        game.Kill();
        fs::remove_all(game.DataFolder());
        fs::copy(owing.DataFolder(), game.DataFolder(), fs::copy_options::recursive);
        game.Start();
        game.Step(3s);
        game.Kill();
        EXPECT_EQ(SavedCoins(game.DataFolder()), 1500);
    }
}

} // namespace
} // namespace Pipstone
