// Measures the whole game with no window: its start, the first opening of screens, and the frames and the memory of
// fifty matches, and then of three matches drawn. Usage: pipstone-bench-match [MATCHES]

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

/// Processor times by microseconds, so that measuring takes no memory of its own as it goes.
class Tally {
public:
    explicit Tally(std::size_t longestMicroseconds) : m_Counts(longestMicroseconds) {}

    void Measure(const std::function<void()>& work)
    {
        const double cost = BusyMilliseconds(work);
        m_Total += cost;
        ++m_Counts[std::min(static_cast<std::size_t>(cost * 1000), m_Counts.size() - 1)];
    }

    std::string Summary()
    {
        std::partial_sum(m_Counts.begin(), m_Counts.end(), m_Counts.begin());
        const auto within = [&](double share) {
            return std::ranges::lower_bound(m_Counts, m_Counts.back() * share) - m_Counts.begin() + 1;
        };
        return fmt::format("{} frames: half under {} us, 99 % under {} us, {:.0f} us on average", m_Counts.back(),
                           within(0.5), within(0.99), m_Total * 1000 / m_Counts.back());
    }

private:
    std::vector<int> m_Counts;
    double m_Total = 0;
};

/// Plays the match to its end, tapping now and then and measuring each frame.
void PlayMeasuring(int number, Tally& tally, const std::function<void()>& frame)
{
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Game, .Payload = Match(number)});
    do {
        if (const auto gesture = NextGesture(Puppeteer::VisibleObjects(), PlayStyle::Taps)) {
            tally.Measure([&] { Puppeteer::Tap(gesture->From); });
        }
        for (int step = 0; step < 30; ++step) {
            tally.Measure(frame);
        }
    } while (DominoStore::Instance()->GameActive());
    Puppeteer::DrawFrame();
    GoHome();
}

void MeasureMatches(int count)
{
    Tally tally(5000);
    for (int match = 1; match <= count; ++match) {
        PlayMeasuring(match, tally, [] { Puppeteer::StepFrames(1); });
        if (match == 1 || match % 10 == 0) {
            fmt::print("after {} matches: {} MB, of which the heap holds {:.1f} MB\n", match, ResidentMegabytes(),
                       HeapMegabytes());
        }
    }
    fmt::print("{}\n", tally.Summary());
}

/// Every frame drawn by the software renderer in a player's window, where the bones on the board lie turned by
/// quarters and halves.
void MeasureDrawnMatches()
{
    Puppeteer::ResizeWindow(547, 972);
    Tally tally(200'000);
    for (int match = 1; match <= 3; ++match) {
        PlayMeasuring(match, tally, [] {
            Puppeteer::StepFrames(1);
            Puppeteer::DrawFrame();
        });
    }
    fmt::print("drawn at 547 × 972, {}\n", tally.Summary());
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
    MeasureDrawnMatches();
}
