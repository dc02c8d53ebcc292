/*
 * Merges a game's report into a stored profile and maps both to and from JSON. `Apply` checks
 * sizes, then treats each member by its own rule: replace, add, keep the larger, unite, or keep
 * the further record. Some limits are checked only during the merge and throw `JsonError`, so a
 * profile whose `Apply` threw may be half changed and must not be stored.
 */
#include "server/profiles/StoredProfile.h"

#include "base/CountryCodes.h"
#include "base/Numbers.h"
#include "server/profiles/Portraits.h"

namespace Pipstone {
namespace {

// Paired by index with `StatisticsTexts` and used as keys in reports and stored profiles alike, so
// a renamed one no longer matches what is stored.
constexpr std::array<std::string_view, 4> StatisticsNames = {"GlobalStats", "DrawStats", "BlockStats", "FivesStats"};
constexpr std::size_t MaxListLength = 1000;
constexpr std::size_t MaxTextBytes = 512;
constexpr std::size_t MaxCountryBytes = 8;
/// Three and ten wins in a row: the only counts that a loss takes back.
constexpr std::array StreakAchievements = {9, 10};
constexpr int InProgress = 1;

// The one member of a statistics text that the merge looks at. The text itself is stored as it
// came.
struct WinCount {
    int GamesWon = 0;

    void Describe(JsonArchive& json) { json.Field("GamesWon", GamesWon); }
};

void ExpectAtMost(std::size_t size, std::size_t limit)
{
    if (size > limit) {
        throw JsonError("A member of the report is too long");
    }
}

void DescribeStatistics(JsonArchive& json, StatisticsTexts& statistics)
{
    for (std::size_t index = 0; index < statistics.size(); ++index) {
        json.Field(StatisticsNames[index], statistics[index]);
    }
}

// A negative number means that the report leaves the value alone. With 50 stored, -1 keeps 50, but
// 0 is a real value and replaces it.
void TakeIfSet(int& stored, int reported)
{
    if (reported >= 0) {
        stored = reported;
    }
}

// Identifiers are stored as text but reported as numbers, so they are compared as text: "3" and
// "7" united with 7 and 9 give "3", "7", "9". The limit is checked again at the end because two
// lists within it can exceed it together.
void Unite(std::vector<std::string>& owned, const std::vector<int>& unlocked)
{
    ExpectAtMost(unlocked.size(), MaxListLength);
    for (const int id : unlocked) {
        if (std::string text = std::to_string(id); std::ranges::find(owned, text) == owned.end()) {
            owned.push_back(std::move(text));
        }
    }
    ExpectAtMost(owned.size(), MaxListLength);
}

/// The record with more wins is the later one, as the game judges too.
void MergeStatistics(std::string& stored, const std::string& reported)
{
    ExpectAtMost(reported.size(), MaxTextBytes);
    const int storedWins = stored.empty() ? 0 : FromJson<WinCount>(stored).GamesWon;
    // A tie goes to the report, so changes that came without a win are kept: with 12 wins stored,
    // a report of 12 replaces the record and one of 11 does not.
    if (!reported.empty() && FromJson<WinCount>(reported).GamesWon >= storedWins) {
        stored = reported;
    }
}

void MergeAchievement(std::vector<AchievementProgress>& achievements, const AchievementProgress& reported)
{
    const auto stored =
        std::ranges::find(achievements, reported.AchievementType, &AchievementProgress::AchievementType);
    if (stored == achievements.end()) {
        achievements.push_back(reported);
        ExpectAtMost(achievements.size(), MaxListLength);
        return;
    }
    // State counts before value, so (2, 0) beats (1, 9), and a lower pair is normally ignored. A
    // streak in progress on both sides is the exception: (1, 0) replaces (1, 2) after a loss. Once
    // the stored state has moved past 1, a report in progress cannot take it back.
    const bool isRunningStreak = std::ranges::count(StreakAchievements, reported.AchievementType) > 0 &&
                                 stored->State == InProgress && reported.State == InProgress;
    if (isRunningStreak ||
        std::pair(reported.State, reported.CurrentValue) > std::pair(stored->State, stored->CurrentValue)) {
        *stored = reported;
    }
}

} // namespace

void AchievementProgress::Describe(JsonArchive& json)
{
    json.Field("AchievementType", AchievementType);
    json.Field("State", State);
    json.Field("CurrentValue", CurrentValue);
}

void ProfileReport::Describe(JsonArchive& json)
{
    json.Field("Coins", Coins);
    json.Field("Victories", Victories);
    json.Field("Country", Country);
    json.Field("Portrait", Portrait);
    json.Field("XP", XP);
    json.Field("Portraits", Portraits);
    json.Field("Backgrounds", Backgrounds);
    json.Field("Bones", Bones);
    json.Field("ID", ID);
    json.Field("CS", CS);
    DescribeStatistics(json, Statistics);
    json.Field("Achievements", Achievements);
    json.Field("RevealUses", RevealUses);
}

void StoredProfile::Apply(const ProfileReport& report)
{
    ExpectAtMost(report.ID.size(), MaxTextBytes);
    ExpectAtMost(report.Country.size(), MaxCountryBytes);
    ExpectAtMost(report.Achievements.size(), MaxListLength);

    TakeIfSet(Coins, report.Coins);
    TakeIfSet(RevealUses, report.RevealUses);
    // Others see these in their matches. One that no game could draw leaves the last one, and the coins still count.
    if (IsKnownPortrait(report.Portrait)) {
        Portrait = report.Portrait;
    }
    if (IsCountryCode(report.Country)) {
        Country = report.Country;
    }
    // Victories are a gain on top of the stored count, so applying a report twice would count them
    // twice: 40 and 3 give 43. A negative gain counts as 0, and the sum stops at the limit of its
    // type. XP is a total instead, so 250 reported against 300 stored leaves 300.
    Victories = SaturatingAdd(Victories, std::max(report.Victories, 0));
    XP = std::max(XP, SaturatingCast<int>(report.XP));

    Unite(Portraits, report.Portraits);
    Unite(Backgrounds, report.Backgrounds);
    Unite(Bones, report.Bones);
    for (std::size_t index = 0; index < Statistics.size(); ++index) {
        MergeStatistics(Statistics[index], report.Statistics[index]);
    }
    for (const AchievementProgress& achievement : report.Achievements) {
        MergeAchievement(Achievements, achievement);
    }
}

// Serves both the database and the answer to the game, so a changed key affects stored rows as
// well as what the game reads.
void StoredProfile::Describe(JsonArchive& json)
{
    json.Field("Coins", Coins);
    json.Field("Country", Country);
    json.Field("Portrait", Portrait);
    json.Field("Portraits", Portraits);
    json.Field("Bones", Bones);
    json.Field("Backgrounds", Backgrounds);
    json.Field("Achievements", Achievements);
    DescribeStatistics(json, Statistics);
    json.Field("RevealUses", RevealUses);
    json.Field("XP", XP);
    json.Field("Victories", Victories);
}

} // namespace Pipstone
