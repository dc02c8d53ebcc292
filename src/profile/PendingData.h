#pragma once

#include "match/rules/MatchTypes.h"
#include "profile/achievements/PlayerAchievement.h"

namespace Pipstone {

/// The changes to the profile that the server has not received yet. Balances are the latest value; experience and
/// victories are what was gained since the last upload. Nothing here saves.
class PendingData {
public:
    /// The value of a number that has not changed.
    static constexpr int Unchanged = -1;

    bool Changed() const { return m_Changed; }
    int Coins() const { return m_Coins; }
    int RevealUses() const { return m_RevealUses; }
    int Portrait() const { return m_Portrait; }
    int EarnedXp() const { return m_EarnedXp; }
    const std::string& Country() const { return m_Country; }
    const std::vector<int>& UnlockedPortraits() const { return m_UnlockedPortraits; }
    const std::vector<int>& UnlockedBones() const { return m_UnlockedBones; }
    const std::vector<int>& UnlockedBackgrounds() const { return m_UnlockedBackgrounds; }
    bool GlobalStats() const { return m_GlobalStats; }
    bool DrawStats() const { return m_DrawStats; }
    bool BlockStats() const { return m_BlockStats; }
    bool FivesStats() const { return m_FivesStats; }
    std::vector<PlayerAchievement> Achievements() const;

    void SetCoins(int coins);
    void SetRevealUses(int uses);
    void SetPortrait(int id);
    void SetCountry(std::string code);
    void UnlockPortrait(int portraitID);
    void UnlockBones(int boneID);
    void UnlockBackground(int backgroundID);
    void AddExperience(int toAdd);
    /// Marks the statistics over all modes, and those of this one.
    void RegisterStats(DominoMode mode);
    void RegisterAchievement(const PlayerAchievement& achievement);

    void AddVictory();
    /// The random online matches won. A count that fails its check becomes 0.
    int GetVictories();

    /// Empties everything but the achievements, which go up again with every upload.
    void Clear();

    enum class Statistics { AsSent, ChangedSince };
    /// Like `Clear`, but keeps what has changed since `sent` was copied from this record.
    void ClearSent(const PendingData& sent, Statistics statistics);

    void Describe(JsonArchive& json);

private:
    std::string CreateChecksum() const;
    bool EvaluateChecksum() const { return m_CSum == CreateChecksum(); }

    int m_Coins = Unchanged;
    int m_Victories = 0;
    std::vector<int> m_UnlockedPortraits;
    std::vector<int> m_UnlockedBones;
    std::vector<int> m_UnlockedBackgrounds;
    std::string m_CSum;
    std::string m_Country;
    int m_Portrait = Unchanged;
    bool m_Changed = false;
    bool m_GlobalStats = false;
    bool m_DrawStats = false;
    bool m_BlockStats = false;
    bool m_FivesStats = false;
    std::optional<PlayerAchievementsDictionary> m_Achievements;
    int m_RevealUses = Unchanged;
    int m_EarnedXp = Unchanged;
};

/// Appends the identifier unless the list has it; true when the list grew.
bool AppendOnce(std::vector<int>& ids, int id);

} // namespace Pipstone
