/*
 * Translates the state changes of the ad formats into analytics events. Initialize gives each
 * format a listener through Follow, which checks that format's switch and passes the state to
 * Report. Report picks the event names by format and reads the error and the elapsed time from the
 * format's slot at that moment. ReportNotReady stands apart: it is called directly, and the
 * switches do not affect it.
 */
#include "ads/reports/AdAnalyticsHelper.h"

#include "ads/toolkit/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace Pipstone {
namespace {

using enum AnalyticsEvent;
using Param = AnalyticsParam;

struct FormatEvents {
    AnalyticsEvent RequestStatus{};
    AnalyticsEvent Shown{};
    AnalyticsEvent ShowStatus{};
};

const FormatEvents& EventsOf(AdFormat format)
{
    // Indexed by the value of AdFormat, so the rows must keep the order of that enum. The banner
    // row leaves ShowStatus at its default, because Report sends no show status for banners. A
    // format beyond the last row makes at() throw.
    static constexpr std::array<FormatEvents, 4> Events{{
        {BANNER_REQUEST_STATUS, BANNER_SHOWN},
        {INTERSTITIAL_REQUEST_STATUS, INTERSTITIAL_SHOWN, INTERSTITIAL_SHOW_STATUS},
        {REWARDED_REQUEST_STATUS, REWARDED_SHOWN, REWARDED_SHOW_STATUS},
        {APPOPEN_REQUEST_STATUS, APPOPEN_SHOWN, APPOPEN_SHOW_STATUS},
    }};
    return Events.at(static_cast<std::size_t>(format));
}

std::int64_t ElapsedMilliseconds(AdFormat format)
{
    return SlotOf(format).SinceLastRequest() / TicksPerMillisecond;
}

// Each format has its own state enum, hence the template. Requesting, RequestFailed and Showing
// are used for all of them; the constexpr branches keep the other names from being looked up in an
// enum that need not have them.
template <class State>
void Report(AdFormat format, State state)
{
    const FormatEvents& events = EventsOf(format);
    // Read for every state, but sent only with the two failures.
    const LoggerParameter error(Param::ERROR, SlotOf(format).ErrorCode() + " - " + SlotOf(format).ErrorMessage());
    const std::int64_t elapsed = ElapsedMilliseconds(format);

    if (state == State::Requesting) {
        AnalyticsManager::LogEvent(events.RequestStatus, {{Param::TYPE, "RESQUESTED"}});
    } else if (state == State::RequestFailed) {
        AnalyticsManager::LogEvent(events.RequestStatus,
                                   {{Param::TYPE, "FAILED"}, error, {Param::TIME_FAILED, elapsed}});
    } else if (state == State::Showing) {
        AnalyticsManager::LogEvent(events.Shown);
    }
    if constexpr (!std::same_as<State, BannerState>) {
        if (state == State::Ready) {
            AnalyticsManager::LogEvent(events.RequestStatus,
                                       {{Param::TYPE, "SUCCESS"}, {Param::TIME_SUCCESS, elapsed}});
        } else if (state == State::ShowFailed) {
            AnalyticsManager::LogEvent(events.ShowStatus, {error, {Param::TYPE, "FAILED"}});
        }
    }
    if constexpr (std::same_as<State, RewardedState>) {
        // Only rewarded ads tell a finished view from a cancelled one.
        if (state == State::Rewarded || state == State::Canceled) {
            AnalyticsManager::LogEvent(events.ShowStatus,
                                       {{Param::TYPE, state == State::Rewarded ? "FINISHED" : "CANCELED"}});
        }
    }
}

} // namespace

void AdAnalyticsHelper::ReportNotReady(AdFormat format, const std::string& origin)
{
    AnalyticsManager::LogEvent(
        EventsOf(format).ShowStatus,
        {{Param::TYPE, "NOT_READY"}, {Param::TIME_FAILED, ElapsedMilliseconds(format)}, {Param::ORIGIN, origin}});
}

void AdAnalyticsHelper::Initialize()
{
    Follow(Banner::OnStateChange(), AdFormat::BANNER, &AdAnalyticsHelper::ReportBanners);
    Follow(Interstitial::OnStateChange(), AdFormat::INTERSTITIAL, &AdAnalyticsHelper::ReportInterstitials);
    Follow(Rewarded::OnStateChange(), AdFormat::REWARDED, &AdAnalyticsHelper::ReportRewarded);
    Follow(AppOpenAdvert::OnStateChange(), AdFormat::APPOPEN, &AdAnalyticsHelper::ReportAppOpen);
}

template <class State>
void AdAnalyticsHelper::Follow(Signal<State>& stateChanges, AdFormat format, bool AdAnalyticsHelper::* isReported)
{
    stateChanges.Connect(this, [this, format, isReported](State state) {
        // The switch is read at each change rather than when connecting, so flipping it takes
        // effect from the next change on.
        if (this->*isReported) {
            Report(format, state);
        }
    });
}

} // namespace Pipstone
