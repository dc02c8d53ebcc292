#pragma once

#include "online/backend/CloudFunctions.h"
#include "profile/PlayerData.h"

// What goes between the profile and the server's copy of it. Nothing here saves.

namespace Pipstone {

/// The server's copy. Identifiers are decimal texts, and statistics are JSON texts.
struct UserInfoData {
    int Coins = 0;
    std::string Country;
    int Portrait = 0;
    std::vector<std::string> Portraits;
    std::vector<std::string> Bones;
    std::vector<std::string> Backgrounds;
    std::vector<PlayerAchievement> Achievements;
    std::string GlobalStats;
    std::string DrawStats;
    std::string BlockStats;
    std::string FivesStats;
    int RevealUses = 0;
    int XP = 0;

    /// Balances, looks and achievements become the server's; experience, collectables and statistics only grow.
    void MergeInto(PlayerData& data) const;

    void Describe(JsonArchive& json);
};

struct UserRewardData {
    std::vector<UserRewardItem> List;
    /// Of the rewards confirmed and asked about, those that the server hands out to no account any more. Nothing
    /// from a server that does not tell.
    std::optional<std::vector<std::string>> Settled;

    void Describe(JsonArchive& json)
    {
        json.Field("List", List);
        json.Field("Settled", Settled);
    }
};

/// Puts back into the profile what the server has not received yet.
void LayPendingOnTop(PlayerData& data);
/// For a server that has received nothing.
void MarkEverythingPending(PlayerData& data);
ReportData ReportOf(PlayerData& data);

} // namespace Pipstone
