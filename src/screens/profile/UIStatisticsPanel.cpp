/*
 * Turns one set of counters into the texts of a statistics panel. Set works out the won share once
 * and derives the lost share from it, so the two percentages add up to 100.
 */
#include "screens/profile/UIStatisticsPanel.h"

#include "profile/PlayerData.h"

#include <cmath>

namespace Pipstone {
namespace {

// With no games the share is left out, so an unplayed mode shows "0" and not "0 (100%)" for its
// losses.
std::string WithShare(int games, int share)
{
    return games > 0 ? fmt::format("{0} ({1}%)", games, share) : "0";
}

} // namespace

int UIStatisticsPanel::WonShare(const PlayerStatistics& statistics)
{
    if (statistics.GamesWon <= 0) {
        return 0;
    }
    // The counters also come from the server, and need not add up.
    const int played = std::max(statistics.PlayedGames, statistics.GamesWon);
    // 2 won of 3 played gives 66.67, so 67. With 5 won but 3 played, the divisor is 5 and the
    // share stays at 100.
    const float share = static_cast<float>(statistics.GamesWon) / static_cast<float>(played) * 100;
    return static_cast<int>(std::nearbyint(share));
}

void UIStatisticsPanel::Set(LocalizationKeyEnum title, const PlayerStatistics& statistics)
{
    const int wonShare = WonShare(statistics);
    m_TitleLabel->SetLocalizedText(title);
    m_PlayedGamesLabel->SetText(std::to_string(statistics.PlayedGames));
    m_GamesWonLabel->SetText(WithShare(statistics.GamesWon, wonShare));
    m_GamesLostLabel->SetText(WithShare(statistics.GamesLost, 100 - wonShare));
    m_PlayedRoundsLabel->SetText(std::to_string(statistics.RoundsPlayed));
    m_RoundsWonLabel->SetText(std::to_string(statistics.RoundsWon));
    m_RoundsLostLabel->SetText(std::to_string(statistics.RoundsLost));
}

} // namespace Pipstone
