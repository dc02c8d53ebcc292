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
    int Coins() const { return m_Coins.Value; }
    int RevealUses() const { return m_RevealUses.Value; }
    /// How far the balances have changed since the server's, as far as that is known; 0 otherwise.
    int CoinsChange() const { return m_Coins.Change.value_or(0); }
    int RevealUsesChange() const { return m_RevealUses.Change.value_or(0); }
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

    /// A balance that stands as it is, whatever the server's copy holds when it comes.
    void SetCoins(int coins);
    void SetRevealUses(int uses);
    /// The balance after a change of `change`, which is kept as well.
    void ChangeCoins(int coins, int change);
    void ChangeRevealUses(int uses, int change);
    /// For a record held for an account while the profile is another's: adds to its change, or to its balance where
    /// one stands.
    void GainCoins(int change);
    void GainRevealUses(int change);
    /// As the record is held: the balances go, their changes stay. One with nothing but a balance keeps it.
    void KeepChangesOnly();
    /// As the record is back: what it kept of its changes goes on top of the server's balances.
    void Rebase(int coins, int revealUses);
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
    /// A balance that the server lacks, and how far it has changed since the server's. The change is unknown where a
    /// whole balance was set, and in a save from before it was kept.
    struct Balance {
        int Value = Unchanged;
        std::optional<int> Change;

        void Set(int value);
        void Changed(int value, int change);
        void Gain(int change);
        void KeepChangeOnly();
        void Rebase(int server);
        /// After `sent` went up: what has changed since.
        void ClearSent(const Balance& now, const Balance& sent);
    };

    std::string CreateChecksum() const;
    bool EvaluateChecksum() const { return m_CSum == CreateChecksum(); }

    Balance m_Coins;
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
    Balance m_RevealUses;
    int m_EarnedXp = Unchanged;
};

/// Appends the identifier unless the list has it; true when the list grew.
bool AppendOnce(std::vector<int>& ids, int id);

} // namespace Pipstone
