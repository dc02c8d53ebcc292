#include "profile/PendingData.h"

#include "base/CheckValues.h"
#include "base/Numbers.h"
#include "platform/Settings.h"

namespace Pipstone {

bool AppendOnce(std::vector<int>& ids, int id)
{
    if (std::ranges::find(ids, id) != ids.end()) {
        return false;
    }
    ids.push_back(id);
    return true;
}

std::vector<PlayerAchievement> PendingData::Achievements() const
{
    std::vector<PlayerAchievement> achievements;
    if (m_Achievements) {
        for (const auto& [type, achievement] : *m_Achievements) {
            achievements.push_back(achievement);
        }
    }
    return achievements;
}

void PendingData::Balance::Set(int value)
{
    Value = value;
    Change.reset();
}

void PendingData::Balance::Changed(int value, int change)
{
    // A whole balance that stands keeps standing.
    if (Value == Unchanged || Change) {
        Change = SaturatingAdd(Change.value_or(0), change);
    }
    Value = value;
}

void PendingData::Balance::Gain(int change)
{
    if (Value != Unchanged) {
        const int before = std::exchange(Value, std::max(0, SaturatingAdd(Value, change)));
        // A balance that goes with its change keeps both, for when only the change is held.
        if (Change) {
            Change = SaturatingAdd(*Change, Value - before);
        }
    } else {
        Change = SaturatingAdd(Change.value_or(0), change);
    }
}

void PendingData::Balance::KeepChangeOnly()
{
    if (Change) {
        Value = Unchanged;
    }
}

void PendingData::Balance::Rebase(int server)
{
    if (Value == Unchanged && Change) {
        Value = std::max(0, SaturatingAdd(server, *Change));
    }
}

void PendingData::Balance::ClearSent(const Balance& now, const Balance& sent)
{
    if (now.Value == sent.Value) {
        return;
    }
    Value = now.Value;
    if (now.Change) {
        Change = SaturatingSubtract(*now.Change, sent.Change.value_or(0));
    }
}

void PendingData::SetCoins(int coins)
{
    m_Coins.Set(coins);
    m_Changed = true;
}

void PendingData::SetRevealUses(int uses)
{
    m_RevealUses.Set(uses);
    m_Changed = true;
}

void PendingData::ChangeCoins(int coins, int change)
{
    m_Coins.Changed(coins, change);
    m_Changed = true;
}

void PendingData::ChangeRevealUses(int uses, int change)
{
    m_RevealUses.Changed(uses, change);
    m_Changed = true;
}

void PendingData::GainCoins(int change)
{
    m_Coins.Gain(change);
    m_Changed = true;
}

void PendingData::GainRevealUses(int change)
{
    m_RevealUses.Gain(change);
    m_Changed = true;
}

void PendingData::KeepChangesOnly()
{
    m_Coins.KeepChangeOnly();
    m_RevealUses.KeepChangeOnly();
}

void PendingData::Rebase(int coins, int revealUses)
{
    m_Coins.Rebase(coins);
    m_RevealUses.Rebase(revealUses);
}

void PendingData::SetPortrait(int id)
{
    m_Portrait = id;
    m_Changed = true;
}

void PendingData::SetCountry(std::string code)
{
    m_Country = std::move(code);
    m_Changed = true;
}

void PendingData::UnlockPortrait(int portraitID)
{
    AppendOnce(m_UnlockedPortraits, portraitID);
    m_Changed = true;
}

void PendingData::UnlockBones(int boneID)
{
    AppendOnce(m_UnlockedBones, boneID);
    m_Changed = true;
}

void PendingData::UnlockBackground(int backgroundID)
{
    AppendOnce(m_UnlockedBackgrounds, backgroundID);
    m_Changed = true;
}

void PendingData::AddExperience(int toAdd)
{
    m_EarnedXp = m_EarnedXp == Unchanged ? toAdd : SaturatingAdd(m_EarnedXp, toAdd);
    m_Changed = true;
}

void PendingData::RegisterStats(DominoMode mode)
{
    m_GlobalStats = true;
    if (mode == DominoMode::Draw) {
        m_DrawStats = true;
    } else if (mode == DominoMode::Block) {
        m_BlockStats = true;
    } else {
        m_FivesStats = true;
    }
    m_Changed = true;
}

void PendingData::RegisterAchievement(const PlayerAchievement& achievement)
{
    if (!m_Achievements) {
        m_Achievements.emplace();
    }
    (*m_Achievements)[achievement.AchievementType] = achievement;
    m_Changed = true;
}

void PendingData::AddVictory()
{
    m_Victories = SaturatingAdd(GetVictories(), 1);
    m_CSum = CreateChecksum();
    m_Changed = true;
}

int PendingData::GetVictories()
{
    if (m_Victories > 0 && !EvaluateChecksum()) {
        m_Victories = 0;
    }
    return m_Victories;
}

std::string PendingData::CreateChecksum() const
{
    return CheckValues(Settings::Integer).OfVictories(m_Victories);
}

void PendingData::Clear()
{
    PendingData empty;
    empty.m_Achievements = std::move(m_Achievements);
    *this = std::move(empty);
}

void PendingData::ClearSent(const PendingData& sent, Statistics statistics)
{
    PendingData now = *this;
    Clear();
    m_Coins.ClearSent(now.m_Coins, sent.m_Coins);
    m_RevealUses.ClearSent(now.m_RevealUses, sent.m_RevealUses);
    m_Changed = m_Coins.Value != Unchanged || m_RevealUses.Value != Unchanged;
    if (now.m_Portrait != sent.m_Portrait) {
        SetPortrait(now.m_Portrait);
    }
    if (now.m_Country != sent.m_Country) {
        SetCountry(now.m_Country);
    }
    if (now.m_EarnedXp > sent.m_EarnedXp) {
        AddExperience(now.m_EarnedXp - std::max(sent.m_EarnedXp, 0));
    }
    for (int victory = std::max(sent.m_Victories, 0); victory < now.GetVictories(); ++victory) {
        AddVictory();
    }
    for (const auto list :
         {&PendingData::m_UnlockedPortraits, &PendingData::m_UnlockedBones, &PendingData::m_UnlockedBackgrounds}) {
        std::erase_if(now.*list, [&](int id) { return std::ranges::count(sent.*list, id) > 0; });
        this->*list = now.*list;
        m_Changed = m_Changed || !(now.*list).empty();
    }
    if (statistics == Statistics::ChangedSince) {
        m_GlobalStats = m_DrawStats = m_BlockStats = m_FivesStats = m_Changed = true;
    }
    m_Changed = m_Changed || Achievements() != sent.Achievements();
}

void PendingData::Describe(JsonArchive& json)
{
    json.Field("_Coins", m_Coins.Value);
    json.Field("_CoinsChange", m_Coins.Change);
    json.Field("_Victories", m_Victories);
    json.Field("_UnlockedPortraits", m_UnlockedPortraits);
    json.Field("_UnlockedBones", m_UnlockedBones);
    json.Field("_UnlockedBackgrounds", m_UnlockedBackgrounds);
    json.Field("_CSum", m_CSum);
    json.Field("_Country", m_Country);
    json.Field("_Portrait", m_Portrait);
    json.Field("_Changed", m_Changed);
    json.Field("_GlobalStats", m_GlobalStats);
    json.Field("_DrawStats", m_DrawStats);
    json.Field("_BlockStats", m_BlockStats);
    json.Field("_FivesStats", m_FivesStats);
    json.Field("_Achievements", m_Achievements);
    json.Field("_RevealUses", m_RevealUses.Value);
    json.Field("_RevealUsesChange", m_RevealUses.Change);
    json.Field("_EarnedXp", m_EarnedXp);
}

} // namespace Pipstone
