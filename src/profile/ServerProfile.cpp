/*
 * Converts between the profile and what the server sends and receives. A copy from the server is
 * merged into the profile first, which overwrites the balances, and then the pending changes are
 * laid on top, so that order matters. In the other direction a report is built from the pending
 * changes, with experience and statistics read from the profile itself. For a move to another
 * server, everything is marked pending so that the next report carries it all.
 */
#include "profile/ServerProfile.h"

#include "base/EnumNames.h"
#include "base/Numbers.h"

namespace Pipstone {
namespace {

// The server sends these identifiers as text. One that does not parse as a number is skipped, and
// one already owned is not added twice.
void Unite(std::vector<int>& owned, const std::vector<std::string>& ids)
{
    for (const std::string& text : ids) {
        if (const std::optional<int> id = ParseNumber(text)) {
            AppendOnce(owned, *id);
        }
    }
}

void Unite(std::vector<int>& owned, const std::vector<int>& ids)
{
    for (const int id : ids) {
        AppendOnce(owned, id);
    }
}

// The record with more wins replaces the other whole, as the two are never added up: 12 wins from
// the server replace 10 here, while 10 against 10 keeps the local record. Text that cannot be read
// changes nothing, and neither does a server record without a win.
void KeepMoreWins(PlayerStatistics& local, const std::string& json)
{
    const std::optional<PlayerStatistics> remote = TryFromJson<PlayerStatistics>(json);
    if (remote && remote->GamesWon > std::max(local.GamesWon, 0)) {
        local = *remote;
    }
}

// An empty text stands for statistics with nothing to send.
std::string TextIf(bool isPending, const PlayerStatistics& statistics)
{
    return isPending ? ToJson(statistics) : std::string();
}

} // namespace

void UserInfoData::MergeInto(PlayerData& data) const
{
    // Overwrites even a balance with unsent changes, so the caller has to rebase the pending data
    // and lay it on top afterwards.
    data.Coins = Coins;
    data.Country = Country;
    data.PortraitID = Portrait;
    data.RevealUses = RevealUses;
    // Takes the higher of the two, so a server copy that lags behind cannot lower the level.
    data.Experience = std::max(data.Experience, XP);
    Unite(data.UnlockedPortraits, Portraits);
    Unite(data.UnlockedBones, Bones);
    Unite(data.UnlockedBackgrounds, Backgrounds);
    KeepMoreWins(data.GlobalStats, GlobalStats);
    KeepMoreWins(data.DrawStats, DrawStats);
    KeepMoreWins(data.BlockStats, BlockStats);
    KeepMoreWins(data.FivesStats, FivesStats);
    for (const PlayerAchievement& achievement : Achievements) {
        data.OverrideAchievement(achievement);
    }
}

void UserInfoData::Describe(JsonArchive& json)
{
    // The quoted names are the keys in the JSON, so a member can be renamed only if its key stays
    // as it is.
    json.Field("Coins", Coins);
    json.Field("Country", Country);
    json.Field("Portrait", Portrait);
    json.Field("Portraits", Portraits);
    json.Field("Bones", Bones);
    json.Field("Backgrounds", Backgrounds);
    json.Field("Achievements", Achievements);
    json.Field("GlobalStats", GlobalStats);
    json.Field("DrawStats", DrawStats);
    json.Field("BlockStats", BlockStats);
    json.Field("FivesStats", FivesStats);
    json.Field("RevealUses", RevealUses);
    json.Field("XP", XP);
}

void LayPendingOnTop(PlayerData& data)
{
    const PendingData& pending = data.PendingData;
    // A negative pending number means that nothing is pending, while zero is a real balance: with
    // 50 coins here, a pending 0 gives 0 and a pending -1 leaves 50.
    data.Coins = pending.Coins() >= 0 ? pending.Coins() : data.Coins;
    data.RevealUses = pending.RevealUses() >= 0 ? pending.RevealUses() : data.RevealUses;
    data.PortraitID = pending.Portrait() >= 0 ? pending.Portrait() : data.PortraitID;
    data.Country = pending.Country().empty() ? data.Country : pending.Country();
    Unite(data.UnlockedBackgrounds, pending.UnlockedBackgrounds());
    Unite(data.UnlockedBones, pending.UnlockedBones());
    Unite(data.UnlockedPortraits, pending.UnlockedPortraits());
    for (const PlayerAchievement& achievement : pending.Achievements()) {
        data.OverrideAchievement(achievement);
    }
}

void MarkEverythingPending(PlayerData& data)
{
    PendingData& pending = data.PendingData;
    pending.SetCoins(data.Coins);
    pending.SetRevealUses(data.RevealUses);
    pending.SetPortrait(data.PortraitID);
    pending.SetCountry(data.Country);
    std::ranges::for_each(data.UnlockedPortraits, [&](int id) { pending.UnlockPortrait(id); });
    std::ranges::for_each(data.UnlockedBones, [&](int id) { pending.UnlockBones(id); });
    std::ranges::for_each(data.UnlockedBackgrounds, [&](int id) { pending.UnlockBackground(id); });
    // Marks the statistics of each mode only. Their values stay in the profile, where ReportOf
    // reads them.
    for (const DominoMode mode : EnumValues<DominoMode>()) {
        pending.RegisterStats(mode);
    }
    for (const auto& [type, achievement] : data.Achievements) {
        pending.RegisterAchievement(achievement);
    }
}

// The report's identifier is left for the uploader to set. Statistics go as whole records, not as
// differences, and experience goes both as the pending gain and as the total.
ReportData ReportOf(PlayerData& data)
{
    PendingData& pending = data.PendingData;
    return {.Coins = pending.Coins(),
            .Victories = pending.GetVictories(),
            .Country = pending.Country(),
            .Portrait = pending.Portrait(),
            .EarnedXP = pending.EarnedXp(),
            .XP = data.Experience,
            .Portraits = pending.UnlockedPortraits(),
            .Backgrounds = pending.UnlockedBackgrounds(),
            .Bones = pending.UnlockedBones(),
            .GlobalStats = TextIf(pending.GlobalStats(), data.GlobalStats),
            .DrawStats = TextIf(pending.DrawStats(), data.DrawStats),
            .BlockStats = TextIf(pending.BlockStats(), data.BlockStats),
            .FivesStats = TextIf(pending.FivesStats(), data.FivesStats),
            .Achievements = pending.Achievements(),
            .RevealUses = pending.RevealUses()};
}

} // namespace Pipstone
