/*
 * Checks how many cores a process may use and how long the cores of a mask have been idle, both
 * read from files under a root folder that the caller names. Each test writes a small tree of proc
 * and sys files into a temporary folder and passes its path in place of the real root, so the
 * results do not depend on the machine's own control groups. The core mask is also passed in, and
 * a quota may lower the count of cores but leaves the mask as it was.
 */
#include "server/UsableCores.h"

#include "base/Files.h"
#include "support/TemporaryFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Pipstone {
namespace {

// The mask has to be cleared first, as a local cpu_set_t starts with undefined bits. A count of 16
// sets cores 0 to 15.
cpu_set_t FirstCores(int count)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (int core = 0; core < count; ++core) {
        CPU_SET(core, &mask);
    }
    return mask;
}

/// A file system root with only the files that a case names, each path under it and its text.
class Root {
public:
    // Paths are given without a leading slash. The text up to the last slash is the folder, which
    // must exist before the file is written: "proc/self/cgroup" needs "proc/self".
    explicit Root(const std::vector<std::pair<std::string, std::string>>& files)
    {
        for (const auto& [path, text] : files) {
            const std::string full = m_Folder.Path() + "/" + path;
            CreateFolders(full.substr(0, full.rfind('/')));
            WriteFileAtomically(full, text);
        }
    }
    const std::string& Path() const { return m_Folder.Path(); }

private:
    // Lives as long as the root, so a Root must outlast the calls that read from its path.
    TemporaryFolder m_Folder;
};

// The quota is divided by its period and rounded up: 150000 over 100000 gives 2 cores, and 50000
// gives 1, so never 0. A group without a quota of its own is still bound by the one above it, as
// with 300000 on game.slice, which gives 3.
TEST(UsableCoresTest, TheFewerOfTheMaskAndTheQuotaOfTheProcesssGroupsRoundedUp)
{
    const struct {
        std::string Case;
        std::vector<std::pair<std::string, std::string>> Files;
        int Count;
        // True only where the quota sets the count. A quota of 3200000 over 100000 would allow 32
        // cores, so the mask's 16 decide and this is false, as it is for a text that cannot be
        // read.
        bool IsQuota;
    } cases[] = {
        {"no control groups", {}, 16, false},
        {"unified, no quota",
         {{"proc/self/cgroup", "0::/game.slice/server\n"}, {"sys/fs/cgroup/game.slice/server/cpu.max", "max 100000\n"}},
         16,
         false},
        {"unified, one and a half cores",
         {{"proc/self/cgroup", "0::/game.slice/server\n"},
          {"sys/fs/cgroup/game.slice/server/cpu.max", "150000 100000\n"}},
         2,
         true},
        {"unified, a smaller quota on the group that holds it",
         {{"proc/self/cgroup", "0::/game.slice/server\n"},
          {"sys/fs/cgroup/game.slice/cpu.max", "300000 100000\n"},
          {"sys/fs/cgroup/game.slice/server/cpu.max", "max 100000\n"}},
         3,
         true},
        {"unified, a container that sees its own group as the root",
         {{"proc/self/cgroup", "0::/\n"}, {"sys/fs/cgroup/cpu.max", "200000 100000\n"}},
         2,
         true},
        {"unified, a group not mounted where it says",
         {{"proc/self/cgroup", "0::/elsewhere/server\n"}, {"sys/fs/cgroup/cpu.max", "50000 100000\n"}},
         1,
         true},
        {"unified, more than the mask",
         {{"proc/self/cgroup", "0::/server\n"}, {"sys/fs/cgroup/server/cpu.max", "3200000 100000\n"}},
         16,
         false},
        {"unified, unreadable",
         {{"proc/self/cgroup", "0::/server\n"}, {"sys/fs/cgroup/server/cpu.max", "two cores\n"}},
         16,
         false},
        {"older, quota",
         {{"proc/self/cgroup", "12:memory:/docker/abc\n4:cpu,cpuacct:/docker/abc\n"},
          {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "250000\n"},
          {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n"}},
         3,
         true},
        {"older, mounted under cpu alone",
         {{"proc/self/cgroup", "4:cpuacct,cpu:/docker/abc\n"},
          {"sys/fs/cgroup/cpu/docker/abc/cpu.cfs_quota_us", "100000\n"},
          {"sys/fs/cgroup/cpu/docker/abc/cpu.cfs_period_us", "100000\n"}},
         1,
         true},
        {"older, no quota",
         {{"proc/self/cgroup", "4:cpu,cpuacct:/docker/abc\n"},
          {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "-1\n"},
          {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n"}},
         16,
         false},
    };
    for (const auto& [name, files, count, isQuota] : cases) {
        SCOPED_TRACE(name);
        // A new folder for each case, so that no quota file is left over from the one before.
        const Root root(files);
        const UsableCores cores = UsableCores::Under(root.Path(), FirstCores(16));
        EXPECT_EQ(cores.Count, count);
        EXPECT_EQ(cores.IsQuota, isQuota);
        // The quota limits time and not which cores may be used, so all 16 stay in the mask.
        EXPECT_EQ(CPU_COUNT(&cores.Mask), 16);
    }
}

TEST(UsableCoresTest, IdleTimeCountsTheMasksCoresIdleAndWaitingForTheDisk)
{
    // Idle time and time waiting for the disk are the fourth and fifth numbers after a core's
    // name. They differ from line to line, so counting core 0 or the line of totals would change
    // the sum.
    const Root root({{"proc/stat", "cpu  900 0 90 9000 900 0 0 0 0 0\n"
                                   "cpu0 100 0 10 1000 100 0 0 0 0 0\n"
                                   "cpu1 100 0 10 2000 200 0 0 0 0 0\n"
                                   "cpu2 100 0 10 4000 400 0 0 0 0 0\n"
                                   "intr 12345 0 0\n"}});
    cpu_set_t mask;
    CPU_ZERO(&mask);
    CPU_SET(1, &mask);
    CPU_SET(2, &mask);
    // The kernel counts in clock ticks; at 100 a second, one tick is 10 milliseconds.
    const auto tick = std::chrono::nanoseconds(std::chrono::seconds(1)) / sysconf(_SC_CLK_TCK);
    // Cores 1 and 2 give 2200 and 4400 ticks, 6600 in all, or 66 seconds at 100 ticks a second.
    EXPECT_EQ(IdleTimeOf(mask, root.Path()), tick * (2000 + 200 + 4000 + 400));
    // Without a proc/stat to read the answer is zero, not an exception.
    EXPECT_EQ(IdleTimeOf(mask, root.Path() + "/nowhere"), std::chrono::nanoseconds{});
}

} // namespace
} // namespace Pipstone
