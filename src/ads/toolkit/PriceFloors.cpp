/*
 * Keeps a stored index into each format's list of floors and moves it in three ways: a first
 * choice from the country and the modifiers, a timed step, and a jump to the floor that a paid
 * impression reached. `SetupFloors` has to get through its waits before the first choice, since
 * consent and country both feed it. The indices live in the provider's data, and the changes made
 * here are followed by a `Save`. Readers go through `Index`, which clamps, because the timed step
 * has no upper limit.
 */
#include "ads/toolkit/PriceFloors.h"

#include "ads/formats/Banner.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/ConsentPlatform.h"
#include "shell/device/NativeTools.h"

namespace Pipstone {
namespace {

constexpr int ShortestCountryTimeoutSec = 3;
constexpr Seconds BannerCloseDelay = 10s;

/// Only a phone has a version to compare. A desktop counts as 0.0, and so does a value that is no version.
bool IsOsGreater(std::string_view value)
{
    const std::vector<std::string> parts = Split(value, '.');
    const auto major = ParseNumber<std::int16_t>(parts[0]);
    const auto minor = parts.size() > 1 ? ParseNumber<std::int16_t>(parts[1]) : std::nullopt;
    // "0.0" gives true and "9.0" gives false. "9" has no minor part, so it gives true as well.
    return !major || !minor || (*major <= 0 && *minor <= 0);
}

/// The row that lists the country, or else the value of the default row.
int StartingRow(const std::vector<AdKeyValue>& floors, const std::string& country)
{
    // -1 stands for no default row yet. The first default row wins, but a row that lists the
    // country beats it wherever it stands. With neither, the result is 0.
    int defaultValue = -1;
    for (std::size_t row = 0; row < floors.size(); ++row) {
        if (defaultValue == -1 && floors[row].Default == 1) {
            defaultValue = floors[row].Value;
        }
        if (std::ranges::count(floors[row].Countries, country) > 0) {
            return static_cast<int>(row);
        }
    }
    return defaultValue == -1 ? 0 : defaultValue;
}

/// Past the end when the price is below every floor.
std::int64_t GetFloorIndexForValue(const std::vector<AdKeyValue>& floors, float cpm)
{
    // Relies on floors that fall from row to row: with 5, 3 and 2, a price of 2.5 gives index 2,
    // the first floor that it reaches.
    return std::ranges::find_if(floors, [cpm](const AdKeyValue& row) { return row.Floor <= cpm; }) - floors.begin();
}

} // namespace

Task<> PriceFloors::SetupFloors()
{
    // `ModifierSum` reads the consent status, so it must be known first. This wait has no time
    // limit, and the country's deadline is set after it.
    co_await WaitUntil([] { return ConsentPlatform::Status() != ConsentStatus::Unknown; });
    const Seconds deadline =
        Clock::RealTime() + Seconds(std::max(m_KvpConfig.CountryTimeoutSec, ShortestCountryTimeoutSec));
    co_await WaitUntil(
        [this, deadline] { return !m_DataProvider->GetCountryCode().empty() || Clock::RealTime() > deadline; });

    m_DataProvider->GetKvpData().Setup();
    // A date of 0 marks a player whose floors were never chosen. `ChooseFirstFloors` sets the
    // date, so a later start skips this.
    if (m_DataProvider->GetKvpData().FirstSessionDate == 0) {
        const std::string country = m_DataProvider->GetCountryCode();
        ChooseFirstFloors(Trim(country).empty() ? NativeTools::GetCountryCode() : country);
    }
}

void PriceFloors::ChooseFirstFloors(const std::string& country)
{
    AdKvpData& data = m_DataProvider->GetKvpData();
    data.FirstSessionDate = ToUnixMilliseconds(Clock::UtcTicks());
    for (const AdFormat format : {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED}) {
        // Added in 64 bits, because the modifier sum may already sit at the limit of an int.
        SetIndex(format, Clamped(format, std::int64_t{ModifierSum()} + StartingRow(Floors(format), country) - 1));
        data.Item(format).LastUpdateDate = data.FirstSessionDate;
    }
    m_DataProvider->Save();
}

int PriceFloors::ModifierSum() const
{
    const ConsentStatus consent = ConsentPlatform::Status();
    const bool isUnrestricted = consent == ConsentStatus::NotRequired || consent == ConsentStatus::Obtained;
    int sum = 0;
    for (const KvpModifiers& modifier : GetPlatformKvp().Modifiers) {
        if ((modifier.Type == "minimum_os" && IsOsGreater(modifier.CompareValue)) ||
            (modifier.Type == "no_restriction" && isUnrestricted)) {
            sum = SaturatingAdd(sum, modifier.Value);
        }
    }
    return sum;
}

Task<> PriceFloors::EvaluateElapsedTime()
{
    StepsByHours timeouts;
    for (const AdTimeout& timeout : m_KvpConfig.AdTimeouts) {
        // Of two entries with the same hours, the first one counts.
        timeouts.try_emplace(timeout.TimeoutHours, timeout.FloorStep);
    }
    // With no timeouts there is nothing to wait for, and the task ends at once.
    while (!timeouts.empty()) {
        Ticks next = 100 * TicksPerDay;
        for (AdKvpDataItem& item : m_DataProvider->GetKvpData().AdKvpDataItems) {
            next = std::min(next, StepIfDue(item, timeouts));
        }
        co_await Delay(Seconds(static_cast<double>(next) / TicksPerSecond));
    }
}

Ticks PriceFloors::StepIfDue(AdKvpDataItem& item, const StepsByHours& timeouts)
{
    const Ticks age = SaturatingSubtract(Clock::UtcTicks(), FromUnixMilliseconds(item.LastUpdateDate));
    Ticks wait = TicksPerMinute;
    // The longest time that has passed decides: at an age of 30 hours, times of 72 and 24 apply
    // the step of 24. At 10 hours neither is due, and the wait ends as the 14 hours that the
    // shorter one still needs.
    for (const auto& [hours, step] : timeouts) {
        const Ticks remaining = SaturatingSubtract(SaturatingMultiply(TicksPerHour, hours), age);
        if (remaining <= 0) {
            // Restarts the age, or the same step would be due again at the next look.
            item.LastUpdateDate = ToUnixMilliseconds(Clock::UtcTicks());
            item.CurFloorIndex = std::max(0, SaturatingAdd(item.CurFloorIndex, step));
            m_DataProvider->Save();
            break;
        }
        wait = remaining;
    }
    return wait;
}

void PriceFloors::EvaluateFloorOnAdPaid(AdFormat format, std::int64_t micros)
{
    // `Floors` would hand this format the rewarded list, so it has to leave before that.
    if (format == AdFormat::APPOPEN) {
        return;
    }
    const int old = Index(format);
    // Micros are millionths for one impression and a floor is a price per thousand, so 2500 micros
    // become 2.5. A price under every floor gives the list's size, which `Clamped` turns into the
    // last row.
    SetIndex(format, Clamped(format, GetFloorIndexForValue(Floors(format), static_cast<float>(micros) / 1000)));
    m_DataProvider->Save();

    // A banner refreshes itself at the floor that it was requested with, so only a new one follows the change.
    if (format == AdFormat::BANNER && Index(format) != old && !m_ClosingBanner.IsRunning()) {
        m_ClosingBanner = m_Tasks.RunAfter(BannerCloseDelay, [] { Banner::Current().Hide(); });
    }
}

const std::vector<AdKeyValue>& PriceFloors::Floors(AdFormat format) const
{
    if (format == AdFormat::BANNER) {
        return GetPlatformKvp().BannerFloors;
    }
    return format == AdFormat::INTERSTITIAL ? GetPlatformKvp().InterstitialFloors : GetPlatformKvp().RewardedFloors;
}

const std::string& PriceFloors::Key(AdFormat format) const
{
    if (format == AdFormat::BANNER) {
        return GetPlatformKvp().BannerKey;
    }
    return format == AdFormat::INTERSTITIAL ? GetPlatformKvp().IntKey : GetPlatformKvp().RewardedKey;
}

int PriceFloors::Index(AdFormat format) const
{
    return Clamped(format, m_DataProvider->GetKvpData().Item(format).CurFloorIndex);
}

int PriceFloors::Clamped(AdFormat format, std::int64_t index) const
{
    // The lower bound is applied last, so an empty list gives 0 and not -1. That 0 is no valid
    // row, so a caller must rule out an empty list before using it as one.
    return static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(index, std::ssize(Floors(format)) - 1)));
}

} // namespace Pipstone
