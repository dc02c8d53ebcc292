#pragma once

#include "framework/widgets/MultiLabel.h"

namespace Pipstone {

struct PlayerStatistics;

/// The matches and rounds of one mode, or of all.
class UIStatisticsPanel final : public Component {
public:
    /// The percentage of matches won, from 0 to 100. A tie rounds to the even number.
    static int WonShare(const PlayerStatistics& statistics);

    void Set(LocalizationKeyEnum title, const PlayerStatistics& statistics);

private:
    Ref<MultiLabel> m_TitleLabel = Bind<MultiLabel>("TitleLabel");
    Ref<MultiLabel> m_PlayedGamesLabel = Bind<MultiLabel>("PlayedGamesLabel");
    Ref<MultiLabel> m_GamesWonLabel = Bind<MultiLabel>("GamesWonLabel");
    Ref<MultiLabel> m_GamesLostLabel = Bind<MultiLabel>("GamesLostLabel");
    Ref<MultiLabel> m_PlayedRoundsLabel = Bind<MultiLabel>("PlayedRoundsLabel");
    Ref<MultiLabel> m_RoundsWonLabel = Bind<MultiLabel>("RoundsWonLabel");
    Ref<MultiLabel> m_RoundsLostLabel = Bind<MultiLabel>("RoundsLostLabel");
};

} // namespace Pipstone
