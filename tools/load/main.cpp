// Starts a server of its own on loopback, fills it with matches, and reports how it copes.

#include "Cores.h"
#include "LoadPlayer.h"
#include "SignInFlood.h"
#include "base/Files.h"
#include "base/Random.h"
#include "server/harness/ServerProcess.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <sys/epoll.h>
#include <sys/resource.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

namespace Pipstone {
namespace {

using namespace std::chrono_literals;
using Span = std::chrono::duration<double>;
using Crowd = std::deque<LoadPlayer>;

constexpr Span MessageInterval = 2s;
constexpr Span PingInterval = 5s;
/// How long the last messages get before they count as lost.
constexpr Span Grace = 2s;
/// How long the game waits for an answer before it gives up on a request.
constexpr Stopwatch::duration GamesPatience = 15s;

/// Gives every player a turn once per interval, evenly spread.
struct Rota {
    Span Interval;
    void (LoadPlayer::*Act)();
    // Turns given since the start of play. The remainder by the number of players is whose turn is
    // next.
    std::size_t Turns = 0;

    void CatchUp(Crowd& players, Span elapsed)
    {
        // With 10,000 players, an interval of 2 s and 0.5 s elapsed, 2,500 turns are due. A late
        // call makes up every turn missed since the last one.
        const auto due = static_cast<std::size_t>(elapsed / Interval * static_cast<double>(players.size()));
        for (; Turns < due; ++Turns) {
            (players[Turns % players.size()].*Act)();
        }
    }
};

void AllowOpenFiles(rlim_t count)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // Only the soft limit is raised, and never lowered. The call fails when that would take it
    // above the hard limit.
    limit.rlim_cur = std::max(limit.rlim_cur, count);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        throw std::runtime_error(fmt::format("This needs {} open files: raise the hard limit.", count));
    }
}

std::vector<LoadAccount> SignUpPlayers(std::uint16_t port, int matches)
{
    std::vector<LoadAccount> accounts;
    accounts.reserve(2 * static_cast<std::size_t>(matches));
    WireClient http(port);
    // Accounts 2n and 2n + 1 become the two players of match n in `SeatPlayers`.
    for (int number = 0; number < 2 * matches; ++number) {
        accounts.push_back(SignUpPlayer(http, number));
    }
    return accounts;
}

Crowd SeatPlayers(std::uint16_t port, const std::vector<LoadAccount>& accounts, LoadTally& tally)
{
    // A deque does not move its elements when it grows at the end, so `first` stays valid while
    // the second player is added, and so do the pointers that `Play` gives to epoll.
    Crowd players;
    for (std::size_t match = 0; match < accounts.size() / 2; ++match) {
        LoadPlayer& first = players.emplace_back(port, accounts[2 * match], tally);
        LoadPlayer& second = players.emplace_back(port, accounts[(2 * match) + 1], tally);
        // Both players have entered the lobby by now, which must happen before either can open the
        // channel of their match.
        first.OpenChannel("Player1", "Player2");
        second.OpenChannel("Player2", "Player1");
    }
    return players;
}

void Play(Crowd& players, Span duration)
{
    const int poller = epoll_create1(EPOLL_CLOEXEC);
    for (LoadPlayer& player : players) {
        epoll_event interest{.events = EPOLLIN, .data = {.ptr = &player}};
        epoll_ctl(poller, EPOLL_CTL_ADD, player.Descriptor(), &interest);
    }

    std::array rotas = {Rota{MessageInterval, &LoadPlayer::SendMessage}, Rota{PingInterval, &LoadPlayer::SendPing}};
    std::array<epoll_event, 256> events{};
    const Stopwatch::time_point start = Stopwatch::now();
    // The extra time serves only to receive what is still on its way.
    for (Span elapsed{}; elapsed < duration + Grace; elapsed = Stopwatch::now() - start) {
        for (Rota& rota : rotas) {
            // Held at the duration, the clock brings no more turns during the grace, yet the last
            // turns due are still given. The totals therefore don't depend on how fast the loop
            // runs: 30 s with 10,000 players gives 150,000 message turns and 60,000 ping turns.
            rota.CatchUp(players, std::min(elapsed, duration));
        }
        // At most 256 players are handled in one pass. The others stay ready and are reported by a
        // later call.
        const int count = epoll_wait(poller, events.data(), events.size(), 1);
        for (int index = 0; index < count; ++index) {
            static_cast<LoadPlayer*>(events[index].data.ptr)->Receive();
        }
    }
    close(poller);
}

Span ProcessorTime(pid_t process)
{
    clockid_t clock{};
    timespec time{};
    // This clock counts the processor time of all the process's threads together, so a difference
    // can exceed the wall time. The process must still be running.
    clock_getcpuclockid(process, &clock);
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

double PeakMegabytes(pid_t process)
{
    constexpr std::string_view Label = "VmHWM:";
    const std::string status = ReadWholeFile(fmt::format("/proc/{}/status", process)).value();
    // The line gives the peak resident memory in kB. `stod` skips the blanks before the number and
    // stops at the unit.
    return std::stod(status.substr(status.find(Label) + Label.size())) / 1024;
}

double Milliseconds(Stopwatch::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The median, the 99th percentile and the slowest, in milliseconds.
std::array<double, 3> Spread(std::vector<Stopwatch::duration>& durations)
{
    // Sorts the caller's vector in place. It must not be empty, since `size() - 1` would wrap
    // around; both callers check that first.
    std::ranges::sort(durations);
    const auto percentile = [&](std::size_t percent) {
        // The index is rounded down: of 200 durations, the median is at 99, the 99th percentile at
        // 197 and the slowest at 199.
        return Milliseconds(durations[(durations.size() - 1) * percent / 100]);
    };
    return {percentile(50), percentile(99), percentile(100)};
}

/// Prints the traffic and the latencies, and tells whether everything arrived in order.
bool ReportTraffic(LoadTally& tally)
{
    // Each delivery leaves one latency, so the difference is what never arrived.
    const std::int64_t lost = tally.Sent - std::ssize(tally.Latencies);
    const std::int64_t unanswered = tally.PingsSent - tally.PingsAnswered;
    fmt::print("Messages: {} sent, {} lost, {} out of order, {} held back\n", tally.Sent, lost, tally.OutOfOrder,
               tally.HeldBack);
    fmt::print("Pings:    {} sent, {} unanswered; {} writes denied\n", tally.PingsSent, unanswered, tally.Denied);
    // A run that delivered nothing has no spread to print, and counts as failed.
    if (tally.Latencies.empty()) {
        return false;
    }
    const auto [median, most, slowest] = Spread(tally.Latencies);
    fmt::print("Delivery: median {:.2f} ms, 99 % within {:.2f} ms, slowest {:.2f} ms\n", median, most, slowest);
    // Messages held back are printed but don't fail the run.
    return lost == 0 && unanswered == 0 && tally.OutOfOrder == 0 && tally.Denied == 0;
}

void ReportSignIns(std::string_view label, SignInTally& tally)
{
    // An answer that comes after the game has given up is as good as none to a player.
    const auto inTime = std::ranges::count_if(tally.Waits, [](auto wait) { return wait <= GamesPatience; });
    fmt::print("{} {} sent, {} signed in ({} within the game's {} s), {} refused", label, tally.Sent, tally.SignedIn,
               inTime, std::chrono::duration_cast<std::chrono::seconds>(GamesPatience).count(), tally.Refused);
    if (!tally.Waits.empty()) {
        const auto [median, most, slowest] = Spread(tally.Waits);
        fmt::print("; in after a median {:.0f} ms, 99 % within {:.0f} ms, slowest {:.0f} ms", median, most, slowest);
    }
    fmt::print("\n");
}

/// The settings of both servers: all players come from one address.
std::vector<std::string> CrowdSettings(std::vector<std::string> settings)
{
    settings.insert(settings.end(),
                    {"SignInsPerMinute=100000", "MaxConnections=100000", "MaxConnectionsPerAddress=100000"});
    return settings;
}

/// Where the server runs, and what else runs there.
struct Cores {
    // Without a value, the server is not pinned and no busy loops are started.
    std::optional<cpu_set_t> Server;
    int BusyLoops = 0;
};

/// The server measured, at the real cost, on its own cores when they are given, the rest of this program elsewhere.
std::unique_ptr<ServerProcess> StartServer(const std::string& dataFolder, const Cores& cores)
{
    if (!cores.Server) {
        return std::make_unique<ServerProcess>(dataFolder, CrowdSettings({}));
    }
    std::unique_ptr<ServerProcess> server;
    {
        // A child process inherits the affinity of the thread that starts it, so the pin is needed
        // only while the server starts.
        const PinnedTo pinned(*cores.Server);
        server = std::make_unique<ServerProcess>(dataFolder, CrowdSettings({}));
    }
    AvoidCores(*cores.Server);
    return server;
}

// Up to three servers run one after the other on the same data folder, so that accounts made under
// the first two exist for the measured one. Each helper server lives in a block of its own, and
// ends before the next one starts.
bool Measure(const std::string& dataFolder, int matches, Span duration, SignInPlan plan, const Cores& cores)
{
    // Rounded down: 30 s at one owner every 2 s makes 15 owners, as many as the flood finds due in
    // that time.
    plan.Owners = plan.IsEmpty() ? 0 : static_cast<int>(duration / plan.OwnerInterval);
    // One descriptor for each player, 64 for the rest of the program, and 4,096 for sign-in
    // connections: 5,000 matches need 10,064, or 14,160 with sign-ins. It comes before any server
    // starts, because child processes inherit the limit.
    AllowOpenFiles((2 * matches) + 64 + (plan.IsEmpty() ? 0 : 4096));
    SignInAccounts signInAccounts;
    if (!plan.IsEmpty()) {
        // A server of the real cost hashes the passwords of the accounts that sign in while the players play.
        const ServerProcess server(dataFolder, CrowdSettings({}));
        signInAccounts = SignUpForSignIns(server.Port(), plan);
    }
    // Signing the players up is not what is measured, so their passwords are hashed cheaply, by a server of its own.
    std::vector<LoadAccount> accounts;
    {
        const ServerProcess server(dataFolder, CrowdSettings({"PasswordKibibytes=8"}));
        accounts = SignUpPlayers(server.Port(), matches);
    }
    const std::unique_ptr<ServerProcess> server = StartServer(dataFolder, cores);
    std::optional<BusyLoops> busy;
    if (cores.Server && cores.BusyLoops > 0) {
        busy.emplace(*cores.Server, cores.BusyLoops);
    }
    // Declared before the players, who hold a reference to it, and so destroyed after them.
    LoadTally tally;
    Crowd players = SeatPlayers(server->Port(), accounts, tally);
    fmt::print("Playing:  {} players in {} matches for {} s\n", players.size(), matches, duration.count());

    // Read once everyone is seated, so that connecting and entering the lobby are left out of the
    // processor time.
    const Span timeBefore = ProcessorTime(server->ID());
    std::optional<SignInFlood> signIns;
    if (!plan.IsEmpty()) {
        // This starts the thread at once, so it stands right before `Play` to let both schedules
        // begin together.
        signIns.emplace(server->Port(), std::move(signInAccounts), plan, duration);
    }
    Play(players, duration);
    std::optional<std::pair<SignInTally, SignInTally>> signInTallies;
    if (signIns) {
        signInTallies = signIns->Finish();
    }
    // Both figures are read from the live process, so the server must not have been stopped yet.
    // The peak memory covers its whole life, seating included.
    fmt::print("Server:   {:.2f} cores, {:.0f} MB at most\n", (ProcessorTime(server->ID()) - timeBefore) / duration,
               PeakMegabytes(server->ID()));
    if (signInTallies) {
        ReportSignIns("Sign-ins:", signInTallies->first);
        ReportSignIns("Owners:  ", signInTallies->second);
    }
    // The traffic alone decides the result; refused or slow sign-ins are only reported.
    return ReportTraffic(tally);
}

} // namespace
} // namespace Pipstone

int main(int argc, char** argv)
{
    int matches = 5000;
    int seconds = 30;
    CLI::App app("Measures pipstone-server under many simultaneous matches.");
    app.add_option("--matches", matches, "Matches at once")->capture_default_str()->check(CLI::Range(1, 10'000));
    app.add_option("--seconds", seconds, "How long they play")->capture_default_str()->check(CLI::Range(2, 600));
    Pipstone::SignInPlan plan;
    app.add_option("--burst", plan.Burst, "Right-password sign-ins at once, every 10 s from the fifth, while they play")
        ->check(CLI::Range(0, 2'000));
    app.add_option("--sign-ins", plan.PerSecond, "Right-password sign-ins a second while they play")
        ->check(CLI::Range(0.0, 2'000.0));
    app.add_option("--callers", plan.Callers, "Callers who each sign in again as soon as answered, while they play")
        ->check(CLI::Range(0, 2'000));
    app.add_option("--accounts", plan.Accounts, "The accounts that those sign in to, hashed at the server's cost")
        ->capture_default_str()
        ->check(CLI::Range(1, 10'000));
    std::string serverCores;
    app.add_option("--server-cores", serverCores,
                   "The cores that the server runs on, as taskset names them; this "
                   "program then runs on the others");
    Pipstone::Cores cores;
    // `needs` looks the other option up by its name, so `--server-cores` must have been added
    // before.
    app.add_option("--busy", cores.BusyLoops,
                   "Loops at normal priority that never sleep, on each of the server's cores")
        ->needs("--server-cores")
        ->check(CLI::Range(0, 64));
    CLI11_PARSE(app, argc, argv);

    const auto dataFolder = std::filesystem::temp_directory_path() / ("pipstone-load-" + Pipstone::SecureRandomHex(8));
    // Stays false when anything below throws, so that the exit code is 1 then too.
    bool isSound = false;
    try {
        if (!serverCores.empty()) {
            cores.Server = Pipstone::ParseCores(serverCores);
        }
        isSound = Pipstone::Measure(dataFolder, matches, std::chrono::seconds(seconds), plan, cores);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
    }
    // By now `Measure` has returned or thrown, and its servers are gone with it. The folder is
    // removed in both cases.
    std::filesystem::remove_all(dataFolder);
    return isSound ? 0 : 1;
}
