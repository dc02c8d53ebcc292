#include "base/Files.h"
#include "base/Folders.h"
#include "base/PerRun.h"
#include "server/Backend.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Pipstone {
namespace {

constexpr std::string_view DatabaseName = "pipstone.db";

std::string DefaultDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string parent = dataHome && *dataHome ? dataHome : std::string(home ? home : ".") + "/.local/share";
    return parent + "/pipstone-server";
}

struct Options {
    std::uint16_t Port = 8470;
    std::string Address = "127.0.0.1";
    std::string DataFolder = DefaultDataFolder();
    std::vector<std::string> Assignments;
    std::string Player;
    int Coins = 0;
};

/// Every player holds a connection, and the usual limit is 1024 files.
void RaiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

/// Each hashing thread maps its memory and gives it back for every hash, and both take the process's lock on its memory
/// map. The network thread needs that lock too whenever its heap grows or shrinks, as connections come and go, and then
/// every match waits for the hashing. So the heap grows in large steps, keeps a large free top, and serves large blocks
/// itself instead of mapping each.
void KeepTheHeapSteady()
{
    constexpr int MiB = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 * MiB);
    mallopt(M_TOP_PAD, 64 * MiB);
    mallopt(M_TRIM_THRESHOLD, 256 * MiB);
}

/// Asks for short turns on a core for the calling thread. One that wakes with a shorter turn than the thread on its
/// core takes the core at once, so a match's message waits for no hash to use up its turn. Systems whose scheduler
/// gives no turns of a chosen length ignore it, and no privilege is needed.
void TakeShortTurns()
{
    // What the system call reads; the C library declares none of it.
    struct SchedulingAttributes {
        std::uint32_t Size = sizeof(SchedulingAttributes);
        std::uint32_t Policy = SCHED_OTHER;
        std::uint64_t Flags = 0;
        std::int32_t Nice = 0;
        std::uint32_t Priority = 0;
        std::uint64_t Turn = 0;
        std::uint64_t Deadline = 0;
        std::uint64_t Period = 0;
    };
    constexpr std::uint64_t ShortTurnNanoseconds = 100'000;
    SchedulingAttributes attributes{.Nice = getpriority(PRIO_PROCESS, 0), .Turn = ShortTurnNanoseconds};
    syscall(SYS_sched_setattr, 0, &attributes, 0);
}

void Serve(const Options& options)
{
    KeepTheHeapSteady();
    RaiseOpenFileLimit();
    ServerSettings settings = ServerSettings::Load(options.Assignments);
    Database database(DataPath(DatabaseName));
    Backend backend(std::move(settings), database);
    fmt::print("Listening on {}\n", backend.Listen(options.Address, options.Port));
    std::fflush(stdout);
    // After the hashing threads have started, which would take the short turns too.
    TakeShortTurns();
    backend.Run();
}

void GiveCoins(const Options& options)
{
    if (!FileExists(DataPath(DatabaseName))) {
        throw std::invalid_argument(fmt::format("No server has run in {}.", options.DataFolder));
    }
    Database database(DataPath(DatabaseName));
    RewardService::GiveCoins(database, options.Player, options.Coins);
    fmt::print("{} coins are on their way to {}.\n", options.Coins, options.Player);
}

} // namespace
} // namespace Pipstone

int main(int argc, char** argv)
try {
    using namespace Pipstone;

    Options options;
    CLI::App app("The server for Pipstone's online play. See docs/SERVER.md.");
    app.add_option("--port", options.Port, "The port, or 0 for a free one")->capture_default_str();
    app.add_option("--listen", options.Address, "The address to listen on")->capture_default_str();
    app.add_option("--data-dir", options.DataFolder, "Where the server keeps its data")->capture_default_str();
    app.add_option("--set", options.Assignments, "Overrides a setting: Key=Value")->allow_extra_args(false);
    CLI::App* giveCoins = app.add_subcommand("give-coins", "Sends coins to a player")->fallthrough();
    giveCoins->add_option("player", options.Player, "A user identifier or a display name")->required();
    giveCoins->add_option("coins", options.Coins, "How many")->required()->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    SetDataFolder(options.DataFolder);
    if (giveCoins->parsed()) {
        GiveCoins(options);
    } else {
        Serve(options);
    }
    EndRun();
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
