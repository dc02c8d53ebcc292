#include "profile/PlayerData.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Numbers.h"

#include <algorithm>

namespace Pipstone {

void PlayerStatistics::Describe(JsonArchive& json)
{
    json.Field("PlayedGames", PlayedGames);
    json.Field("GamesWon", GamesWon);
    json.Field("GamesLost", GamesLost);
    json.Field("RoundsPlayed", RoundsPlayed);
    json.Field("RoundsWon", RoundsWon);
    json.Field("RoundsLost", RoundsLost);
}

PlayerStatistics& PlayerData::StatsOf(DominoMode mode)
{
    if (mode == DominoMode::Draw) {
        return DrawStats;
    }
    return mode == DominoMode::Block ? BlockStats : FivesStats;
}

void PlayerData::UnlockPortrait(int portraitID)
{
    if (AppendOnce(UnlockedPortraits, portraitID)) {
        PendingData.UnlockPortrait(portraitID);
    }
}

void PlayerData::UnlockBones(int boneID)
{
    if (AppendOnce(UnlockedBones, boneID)) {
        PendingData.UnlockBones(boneID);
    }
}

void PlayerData::UnlockBackground(int backgroundID)
{
    if (AppendOnce(UnlockedBackgrounds, backgroundID)) {
        PendingData.UnlockBackground(backgroundID);
    }
}

void PlayerData::AddExperience(int experience)
{
    if (experience <= 0) {
        return;
    }
    Experience = SaturatingAdd(Experience, experience);
    PendingData.AddExperience(experience);
    Save();
}

void PlayerData::OverrideAchievement(const PlayerAchievement& achievement)
{
    Achievements[achievement.AchievementType] = achievement;
}

namespace {

bool HoldsNothing(const PendingData& pending, const std::optional<UnconfirmedUpload>& unconfirmed,
                  const std::vector<UserRewardItem>& rewards, const UnpaidPrizes& unpaid)
{
    return !pending.Changed() && !unconfirmed && rewards.empty() && unpaid.Coins <= 0 && unpaid.RevealUses <= 0;
}

} // namespace

bool PlayerData::CanLeaveAccount() const
{
    return Owner != ProfileOwner::Account || Held.size() < MaxHeldAccounts ||
           HoldsNothing(PendingData, Unconfirmed, PendingRewards, Unpaid.value_or(UnpaidPrizes{}));
}

bool PlayerData::SwitchAccount(const std::string& account)
{
    if (IsCopyOf(account) || Owner != ProfileOwner::Account) {
        Owner = ProfileOwner::Account;
        Account = account;
        return false;
    }
    HeldForAccount back{.Account = account};
    if (const auto returning = std::ranges::find(Held, account, &HeldForAccount::Account); returning != Held.end()) {
        back = std::move(*returning);
        Held.erase(returning);
    }
    HeldForAccount leaving{.Account = std::exchange(Account, account),
                           .PendingData = std::exchange(PendingData, std::move(back.PendingData)),
                           .Unconfirmed = std::exchange(Unconfirmed, std::move(back.Unconfirmed)),
                           .PendingRewards = std::exchange(PendingRewards, std::move(back.PendingRewards)),
                           .Unpaid = Unpaid.value_or(UnpaidPrizes{})};
    Unpaid = back.Unpaid;
    if (!HoldsNothing(leaving.PendingData, leaving.Unconfirmed, leaving.PendingRewards, leaving.Unpaid)) {
        // Only a session that the server ended gets here past the bound, and what it left is kept all the same.
        if (Held.size() >= MaxHeldAccounts) {
            Log::Warning("[Player] Holding what {} accounts left unsent here, more than the {} that fit",
                         Held.size() + 1, MaxHeldAccounts);
        }
        Held.push_back(std::move(leaving));
    }
    return back.Unpaid.Coins > 0 || back.Unpaid.RevealUses > 0;
}

void PlayerData::LeaveForAnotherServer()
{
    Owner = ProfileOwner::NextServersAccount;
    Account.clear();
}

void PlayerData::TakeOwnerFromOlderSave(const std::string& signedIn)
{
    if (Owner == ProfileOwner::SignedInWhenSaved) {
        Owner = signedIn.empty() ? ProfileOwner::NoAccountYet : ProfileOwner::Account;
        Account = signedIn;
    }
}

void UnconfirmedUpload::Describe(JsonArchive& json)
{
    json.Field("Report", Report);
    json.Field("Sent", Sent);
    json.Field("GlobalStats", GlobalStats);
}

void HandoutReceipt::Describe(JsonArchive& json)
{
    json.Field("ID", ID);
    json.Field("Account", Account);
    json.Field("Kept", Kept);
}

namespace {

/// Takes over the identifiers that a save of before receipts had accounts kept under this key. They belong to no
/// account, so none sends them; one that comes again is known, and goes to the account that it came for.
void ReadAccountless(JsonArchive& json, std::string_view key, std::vector<HandoutReceipt>& receipts)
{
    std::vector<std::string> identifiers;
    json.Field(key, identifiers);
    for (std::string& id : identifiers) {
        receipts.push_back({.ID = std::move(id), .Kept = Clock::UtcTicks()});
    }
}

/// The account is written alone as well, for the builds that knew no owner but the account.
void DescribeOwner(JsonArchive& json, ProfileOwner& owner, std::string& account)
{
    std::optional<ProfileOwner> kept;
    std::optional<std::string> keptAccount;
    if (!json.IsReading()) {
        kept = owner;
        keptAccount = account;
    }
    json.Field("Account", keptAccount);
    json.Field("Owner", kept);
    if (!json.IsReading()) {
        return;
    }
    account = keptAccount.value_or("");
    if (kept) {
        owner = *kept;
    } else if (keptAccount) {
        owner = account.empty() ? ProfileOwner::NoAccountYet : ProfileOwner::Account;
    } else {
        owner = ProfileOwner::SignedInWhenSaved;
    }
}

} // namespace

void UnpaidPrizes::Describe(JsonArchive& json)
{
    json.Field("Coins", Coins);
    json.Field("RevealUses", RevealUses);
}

void HeldForAccount::Describe(JsonArchive& json)
{
    json.Field("Account", Account);
    json.Field("PendingData", PendingData);
    json.Field("UnconfirmedUpload", Unconfirmed);
    json.Field("PendingRewards", PendingRewards);
    json.Field("Unpaid", Unpaid);
}

void PlayerData::Describe(JsonArchive& json)
{
    json.Field("Name", Name);
    json.Field("Country", Country);
    json.Field("Coins", Coins);
    json.Field("PortraitID", PortraitID);
    json.Field("HasChangedName", HasChangedName);
    json.Field("BoneTheme", BoneTheme);
    json.Field("BackgroundTheme", BackgroundTheme);
    json.Field("RevealUses", RevealUses);
    json.Field("TourneyHearts", TourneyHearts);
    json.Field("Experience", Experience);
    json.Field("GlobalStats", GlobalStats);
    json.Field("DrawStats", DrawStats);
    json.Field("BlockStats", BlockStats);
    json.Field("FivesStats", FivesStats);
    json.Field("UnlockedBones", UnlockedBones);
    json.Field("UnlockedBackgrounds", UnlockedBackgrounds);
    json.Field("UnlockedPortraits", UnlockedPortraits);
    json.Field("PendingData", PendingData);
    json.Field("UnconfirmedUpload", Unconfirmed);
    json.Field("PendingRewards", PendingRewards);
    json.Field("RewardReceipts", RewardReceipts);
    json.Field("GiftReceipts", GiftReceipts);
    if (json.IsReading()) {
        ReadAccountless(json, "UnconfirmedRewards", RewardReceipts);
        ReadAccountless(json, "UnconfirmedGifts", GiftReceipts);
    }
    json.Field("Achievements", Achievements);
    json.Field("Unpaid", Unpaid);
    DescribeOwner(json, Owner, Account);
    json.Field("HeldForAccounts", Held);
}

} // namespace Pipstone
