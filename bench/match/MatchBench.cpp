// Measures the whole game with no window: its start, the first opening of screens, and the frames and the memory of
// fifty matches. Usage: pipstone-bench-match [MATCHES]

#include "base/Files.h"
#include "base/Folders.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "drive/TablePlayer.h"
#include "engine/Application.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "match/store/DominoStore.h"
#include "platform/Reachability.h"
#include "shell/startup/Bootstrap.h"
#include "support/TemporaryFolder.h"

#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <numeric>

namespace Pipstone {
namespace {

/// Processor time of this thread, which leaves out waiting for the disk.
double BusyMilliseconds(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return (static_cast<double>(time.tv_sec) * 1e3) + (static_cast<double>(time.tv_nsec) / 1e6);
    };
    const double start = now();
    work();
    return now() - start;
}

int ResidentMegabytes()
{
    const std::string status = ReadWholeFile("/proc/self/status").value();
    return std::stoi(status.substr(status.find("VmRSS:") + 6)) / 1024;
}

/// What the heap holds for the game, which unlike the resident size leaves out the allocator's free pages.
double HeapMegabytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

bool IsOn(ScreenID screen)
{
    return NavigationStore::Instance()->IsScreenActive(screen);
}

void GoHome()
{
    while (!IsOn(ScreenID::Main)) {
        Dispatcher::Dispatch(NavigateMainScreenEvent{});
        Puppeteer::Step(2s);
    }
}

GameParams Match(int number)
{
    return {.MatchType = MatchType::LocalSingle,
            .DominoMode = static_cast<DominoMode>(number % 3),
            .AdvType = EAdvType::Ai,
            .MatchParams = MatchParams{.IsPlayer1 = true, .P2Name = "Rival", .MaxScore = 100, .Seed = 1000 + number}};
}

void MeasureOpenings()
{
    using enum ScreenID;
    for (const ScreenID screen : {ModeSelection, Settings, User, Avatar, Country, Achievements, Missions, SpinningWheel,
                                  Leaderboard, Rules, PlayWithFriends, Game}) {
        const double cost = BusyMilliseconds([&] {
            Dispatcher::Dispatch(
                NavigateEvent{.ScreenID = screen, .Payload = screen == Game ? std::any(Match(0)) : std::any()});
            Puppeteer::StepFrames(2);
        });
        fmt::print("first opening of {}: {:.1f} ms\n", EnumName(screen), cost);
        Puppeteer::Step(1s);
        GoHome();
    }
}

void MeasureMatches(int count)
{
    // A tally by microseconds, so that measuring takes no memory of its own as it goes.
    std::vector<int> tally(5000);
    const auto measure = [&](const std::function<void()>& frame) {
        ++tally[std::min(static_cast<std::size_t>(BusyMilliseconds(frame) * 1000), tally.size() - 1)];
    };
    for (int match = 1; match <= count; ++match) {
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Game, .Payload = Match(match)});
        do {
            if (const auto gesture = NextGesture(Puppeteer::VisibleObjects(), PlayStyle::Taps)) {
                measure([&] { Puppeteer::Tap(gesture->From); });
            }
            for (int frame = 0; frame < 30; ++frame) {
                measure([] { Puppeteer::StepFrames(1); });
            }
        } while (DominoStore::Instance()->GameActive());
        Puppeteer::DrawFrame();
        GoHome();
        if (match == 1 || match % 10 == 0) {
            fmt::print("after {} matches: {} MB, of which the heap holds {:.1f} MB\n", match, ResidentMegabytes(),
                       HeapMegabytes());
        }
    }
    std::partial_sum(tally.begin(), tally.end(), tally.begin());
    const auto within = [&](double share) {
        return std::ranges::lower_bound(tally, tally.back() * share) - tally.begin() + 1;
    };
    fmt::print("{} frames: half under {} us, 99 % under {} us\n", tally.back(), within(0.5), within(0.99));
}

} // namespace
} // namespace Pipstone

int main(int argc, char** argv)
{
    using namespace Pipstone;
    const TemporaryFolder folder;
    const Application application({});
    SetDataFolder(folder.Path());
    Clock::UseSteppedTime(Clock::UtcTicks());
    Random::Seed(1);
    Reachability::Force(false);
    Hawk::Initialize(RemoteFetch::No);
    Hawk::TutorialConfig().ShouldShow = false;
    Hawk::Save();

    Bootstrap::Launch();
    Puppeteer::StepFrames(1);
    Puppeteer::DrawFrame();
    fmt::print("first frame drawn: {} ms of processor time since launch\n", std::clock() * 1000 / CLOCKS_PER_SEC);
    Puppeteer::Step(8s);
    MeasureOpenings();
    MeasureMatches(std::max(ParseNumber(argc > 1 ? argv[1] : "").value_or(50), 1));
}
