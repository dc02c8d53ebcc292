/*
 * Exercises how save data is encoded, written and recovered. The fixture loads the record from
 * disk again for each check, so nothing held in memory can hide a bad write. The last two tests
 * make the write itself fail, one through a file size limit and one through a kill.
 */
#include "base/Files.h"
#include "base/UDictionary.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "support/GameTest.h"

#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <set>

namespace Pipstone {
namespace {

struct Purse : PersistentDataHelper<Purse> {
    int Coins = 5;
    UDictionary<int, std::string> Notes;

    void Describe(JsonArchive& json)
    {
        json.Field("Coins", Coins);
        json.Field("Notes", Notes);
    }
};

class SaveFileTest : public GameTest {
protected:
    static void Store(int coins)
    {
        Purse purse = Purse::Load("purse.mat");
        purse.Coins = coins;
        purse.Save();
    }

    static int Stored() { return Purse::Load("purse.mat").Coins; }

    const std::string Path = DataPath("purse.mat.dat");
};

TEST_F(SaveFileTest, HasTheAgreedBytesAndIsPrivate)
{
    // Equal bytes expose the shift at each position: it runs 0, 1, 2, 3 and then 1, 2, which turns
    // FF into FF, 00, 01, 02, 00, 01. The explicit length keeps the zero bytes in the expected
    // string.
    EXPECT_EQ(RollingShift{3}.Encode(std::string(6, '\xFF')), std::string("\xFF\0\1\2\0\1", 6));
    DynamicPersistentDataHelper::SaveFile("abc", "hawk/record");
    EXPECT_EQ(ReadWholeFile(DataPath("hawk/record")), "YXLm");
    EXPECT_EQ(DynamicPersistentDataHelper::ReadFile("hawk/record"), "abc");

    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(DataPath("hawk")).permissions(), perms::owner_all);
    EXPECT_EQ(std::filesystem::status(DataPath("hawk/record")).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(SaveFileTest, AnUnreadableFileCountsAsAbsentAndEveryVersionOfItIsSetAside)
{
    std::multiset<std::string> unreadable;
    // Two of these fail only at Notes, after a Coins of 9. Stored must still give the default 5,
    // so a half-read record may not get out.
    for (const char* text : {"{", R"({"Coins":"many"})", R"({"Coins":9,"Notes":{"keys":[1,2],"values":["a"]}})",
                             R"({"Coins":9,"Notes":{"keys":[1,1],"values":["a","b"]}})", ""}) {
        *text ? SaveFormat::Write(Path, text, PlainTwin::No) : WriteFileAtomically(Path, "cut short");
        unreadable.insert(ReadWholeFile(Path).value());
        EXPECT_EQ(Stored(), 5) << text;
        Store(7);
        EXPECT_EQ(Stored(), 7);
    }

    std::multiset<std::string> setAside;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Path).parent_path())) {
        if (entry.path().filename().string().find(".unreadable") != std::string::npos) {
            setAside.insert(ReadWholeFile(entry.path()).value());
        }
    }
    EXPECT_EQ(setAside, unreadable);
    EXPECT_TRUE(FileExists(Path + ".unreadable"));
}

TEST_F(SaveFileTest, AFullDiskIsLoggedAndKeepsTheOldContent)
{
    Store(1);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{4, usual.rlim_max};
    // Past the limit the kernel sends SIGXFSZ, which would end the test process. Once it is
    // ignored, the write returns an error instead. The hard limit is left alone so that the soft
    // one can be raised again.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    Store(2);
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_EQ(TakeErrors().size(), 1U);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(SaveFileTest, AKillAtAnySystemCallLeavesTheOldOrTheNewContent)
{
    std::set<int> outcomes;
    // Each round lets the child pass one more system call stop before the kill, until a child runs
    // to its end. A status of 0 already reads as exited, so the first round needs its own
    // condition.
    for (int stops = 0, status = 0; stops == 0 || !WIFEXITED(status); ++stops) {
        Store(1);
        const pid_t child = fork();
        if (child == 0) {
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            raise(SIGSTOP);
            Store(2);
            _exit(0);
        }
        waitpid(child, &status, 0);
        for (int stop = 0; stop < stops && WIFSTOPPED(status); ++stop) {
            ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
            waitpid(child, &status, 0);
        }
        if (WIFSTOPPED(status)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        outcomes.insert(Stored());
    }
    // A torn file would load as the default 5 and show up here.
    EXPECT_THAT(outcomes, testing::ElementsAre(1, 2));
}

} // namespace
} // namespace Pipstone
