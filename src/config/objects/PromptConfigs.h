#pragma once

#include "config/records/BaseRemoteConfig.h"

namespace Pipstone {

/// When to ask for a rating.
struct AppRaterConfig : BaseRemoteConfig {
    int MinStarsForStore = 0;
    int RequiredGames = 0;
    int SpecialRequiredGames = 0;

    void Describe(JsonArchive& json);
};

/// The victories after which a store's own review prompt is due.
struct AppReviewConfig : BaseRemoteConfig {
    std::vector<int> Victories{10, 20, 50, 100};

    void Describe(JsonArchive& json);
};

/// When to offer a trial of a new design.
struct DesignTrialConfig {
    int MinGamesForTrial = 0;
    int RequestTrialSessionStep = 0;

    void Describe(JsonArchive& json);
};

/// The consent prompt for ads.
struct GoogleConsent : BaseRemoteConfig {
    int TimeSinceLastPopupMinutes = 0;
    bool Enabled = false;

    void Describe(JsonArchive& json);
};

/// The tracking-permission prompt, on platforms that have one.
struct IDFAConfig : BaseRemoteConfig {
    bool AskOnStartup = false;
    int SessionsToShow = 2;
    int WinsToShow = 3;

    void Describe(JsonArchive& json);
};

/// The timing of local notifications.
struct NotificationsConfig : BaseRemoteConfig {
    int RequiredGames = 0;
    int IntervalSec = 1800;
    /// The least time between two notifications. It counts hours, despite its name.
    int CreationTimeoutMin = 24;
    /// The age at which an offered rematch with a simulated opponent expires.
    int FakerTimeoutMin = 0;

    void Describe(JsonArchive& json);
};

} // namespace Pipstone
