/*
 * Builds the JSON bodies of the logs that report a round or a match. A new log makes its body in
 * its constructor through `BuildBody`, while one from the offline queue is constructed empty and
 * gets its stored text through `SetData`. The match body also draws on the profile, the ad totals
 * and the settings as they stand when it is built, so a log delivered later still carries those
 * values.
 */
#include "profile/logs/MatchLogs.h"

#include "ads/reports/RevenueReporter.h"
#include "base/CheckValues.h"
#include "base/JsonValue.h"
#include "base/Log.h"
#include "config/Hawk.h"
#include "platform/Settings.h"
#include "profile/Player.h"

namespace Pipstone {

namespace {

/// What a match is logged as having lasted when it was over at once.
constexpr int ShortestTime = 1000;

// Only these two types go out under their own number; any other is sent as 0.
int AdversaryCode(EAdvType type)
{
    return type == EAdvType::Ai || type == EAdvType::Faker ? static_cast<int>(type) : 0;
}

std::string LogRoundData(const RoundLog& round)
{
    // `player_type` only tells whether the deal was reversed. Points and hands keep the order of
    // `RoundLog`, with the local player first.
    return JsonText({{"success", round.Success},
                     {"seed", round.Seed},
                     {"game_type", round.GameType},
                     {"game_mode", round.GameMode},
                     {"adversary_type", AdversaryCode(round.AdvType)},
                     {"player_type", round.IsP1 ? 1 : 2},
                     {"boneyard_draw_count", round.BoneyardDrawCount},
                     {"player1_points", round.P1Points},
                     {"player2_points", round.P2Points},
                     {"player1_hand", round.P1Hand},
                     {"player2_hand", round.P2Hand}});
}

std::string SendScoreData(const ScoreLog& match)
{
    // Settled before anything uses it, because the body and its check value must carry the same
    // time: a match of 0 ms is 1000 in both.
    const int time = match.Time > 0 ? match.Time : ShortestTime;
    const CheckValues checks(Settings::Integer);
    const RevenueData& ads = RevenueReporter::Totals();
    // `registerid` is computed from the game type, the success and the time that this body also
    // sends, so a change to one of those fields has to reach the arguments of `OfScore` too.
    return JsonText({{"success", match.Success},
                     {"game_type", match.GameType},
                     {"game_mode", match.GameMode},
                     {"adversary", AdversaryCode(match.AdvType)},
                     {"time", time},
                     {"bet", match.Bet},
                     {"total_xp", Player::Experience()},
                     {"player_level", Player::Level()},
                     {"platform", "0"},
                     {"registerid", checks.OfScore(static_cast<int>(match.GameType), match.Success, time)},
                     {"country_code", Player::Country()},
                     {"avatar_id", Player::PortraitID()},
                     {"background", Hawk::ScreenBackgroundIndex()},
                     {"fireb_id", match.FirebaseID},
                     {"player_name", Player::Name()},
                     {"cumulative_number_rewarded", ads.RewardedAds},
                     {"cumulative_value_rewarded", ads.RewardedRevenue},
                     {"cumulative_number_interstitals", ads.IntAds},
                     {"cumulative_value_interstitals", ads.IntRevenue},
                     {"cumulative_number_banners", ads.BannerAds},
                     {"cumulative_value_banners", ads.BannerRevenue},
                     {"cumulative_number_app_opens", ads.AppOpenAds},
                     {"cumulative_value_app_opens", ads.AppOpenRevenue},
                     {"session_id", Hawk::SessionCount()}});
}

} // namespace

void MatchLogRequest::SetData(std::string data)
{
    m_DataJson = std::move(data);
    // `m_IsNew` stays false here, which tells a restored log from one made by `BuildBody`.
    ServiceState = ServiceState::Waiting;
}

void MatchLogRequest::BuildBody(std::string_view requestName, const std::function<std::string()>& build)
{
    // Set before the build, so a log whose body failed counts as new as well.
    m_IsNew = true;
    try {
        m_DataJson = build();
    } catch (const std::exception& error) {
        // The constructors build their bodies through this method, so stopping the exception here
        // means that the caller still gets an object, with its state set to an error.
        Log::Error("Error creating {}: {}", requestName, error.what());
        ServiceState = ServiceState::Error;
    }
}

LogRoundService::LogRoundService(const RoundLog& round) : LogRoundService()
{
    BuildBody("LogRoundService", [&] { return LogRoundData(round); });
}

LogScoreService::LogScoreService(const ScoreLog& match) : LogScoreService()
{
    BuildBody("LogScoreService", [&] { return SendScoreData(match); });
}

} // namespace Pipstone
