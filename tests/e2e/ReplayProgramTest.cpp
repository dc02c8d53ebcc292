/*
 * Runs the replay program found beside the test's own binary as a child process, feeds it an
 * unreadable line and then a real game log, and checks that it answers both in order and still
 * exits with 1.
 */
#include "base/Files.h"
#include "base/Text.h"
#include "match/rules/Board.h"
#include "support/TemporaryFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

namespace Pipstone {
namespace {

TEST(ReplayProgram, AnswersEachLineAndGoesOnAfterABadOne)
{
    Board board({.Seed = 7});
    board.SetStartingPlayer(BoardPlayerType::Player1);
    const Bone first = board.ValidMoves().front().Bone;
    board.ExecuteMove(first, std::nullopt);

    const TemporaryFolder folder;
    // The bad line goes first, so an answer to the second proves that the program read on.
    WriteFileAtomically(folder.Path() + "/in", "rubbish\n" + board.LogBoardActions() + "\n");
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("pipstone-replay");
    const int status = std::system(fmt::format("'{0}' --depth 2 <'{1}/in' >'{1}/out'", program, folder.Path()).c_str());

    using testing::HasSubstr;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The last answer ends in a newline too, so the split leaves an empty third piece.
    EXPECT_THAT(Split(ReadWholeFile(folder.Path() + "/out").value(), '\n'),
                testing::ElementsAre(testing::StartsWith(R"({"error":)"),
                                     testing::AllOf(HasSubstr(R"("toMove":2)"),
                                                    HasSubstr(fmt::format(R"("table":{{"{}":[)", first.ID())),
                                                    HasSubstr(R"("scores":)")),
                                     ""));
}

} // namespace
} // namespace Pipstone
