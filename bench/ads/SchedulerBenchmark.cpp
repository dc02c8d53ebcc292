/*
 * Times one scheduler pass once the ads have settled, and counts the heap allocations made in the
 * timed loop. The replaced global `new` raises a counter; the benchmark first runs ten stepped
 * frames to load the ads, then takes the counter's difference around the loop. The reported number
 * is the sum over all passes, not an average for one.
 */
#include "ads/toolkit/AdScheduler.h"
#include "ads/toolkit/AdsManager.h"
#include "base/EnumNames.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Kept per thread, so allocations on other threads stay out of the count and the increment needs
// no lock.
thread_local std::size_t allocationCount = 0;

} // namespace

void* operator new(std::size_t size)
{
    ++allocationCount;
    if (void* memory = std::malloc(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// The replaced `new` takes its memory from `malloc`, so both forms of `delete` must hand it to
// `free`.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}

namespace Pipstone {
namespace {

class OneFloorEach final : public IAdManagerDataProvider {
public:
    const AdKvpConfig& GetKvpConfig() const override { return m_Config; }
    AdKvpData& GetKvpData() override { return m_Data; }
    std::string GetCountryCode() const override { return "pt"; }
    void Save() override {}

private:
    AdKvpConfig m_Config{.Android = {.BannerFloors = {{}}, .InterstitialFloors = {{}}, .RewardedFloors = {{}}}};
    AdKvpData m_Data;
};

/// A pass with a banner showing and the three other formats loaded, as in almost every frame.
void IdleSchedulerPass(benchmark::State& state)
{
    constexpr AdSwitches All{.Banner = true, .Interstitial = true, .Rewarded = true, .AppOpen = true};
    PriceFloors floors(std::make_unique<OneFloorEach>());
    AdScheduler scheduler(floors);
    for (const AdFormat format : EnumValues<AdFormat>()) {
        SlotOf(format).Initialize("unit");
    }
    scheduler.WantBanner({});
    for (int frame = 0; frame < 10; ++frame) {
        Clock::BeginFrame(1s);
        ResumeTasks();
        scheduler.RunPass(All);
    }
    // Without loaded ads the loop would time a different pass. After `SkipWithError` it runs no
    // iterations.
    if (Banner::State() != BannerState::Showing || !AdsManager::HasRewarded()) {
        state.SkipWithError("The ads did not load");
    }

    const std::size_t before = allocationCount;
    for ([[maybe_unused]] const auto pass : state) {
        scheduler.RunPass(All);
    }
    const std::size_t allocations = allocationCount - before;
    state.counters["allocations"] = static_cast<double>(allocations);
}

BENCHMARK(IdleSchedulerPass);

} // namespace
} // namespace Pipstone
