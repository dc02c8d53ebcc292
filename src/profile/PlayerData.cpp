#include "profile/PlayerData.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Numbers.h"

#include <algorithm>
#include <atomic>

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

RecordTag NewRecordTag()
{
    static std::atomic<RecordTag> last = 0;
    return ++last;
}

namespace {

/// The record of the profile's own account, taken out of the profile, which is left with an empty one.
HeldForAccount TakeRecord(PlayerData& data)
{
    return {.Account = data.Account,
            .PendingData = std::exchange(data.PendingData, {}),
            .Unconfirmed = std::exchange(data.Unconfirmed, std::nullopt),
            .PendingRewards = std::exchange(data.PendingRewards, {}),
            .Unpaid = std::exchange(data.Unpaid, UnpaidPrizes{}).value_or(UnpaidPrizes{}),
            .RewardReceipts = std::exchange(data.RewardReceipts, {}),
            .GiftReceipts = std::exchange(data.GiftReceipts, {}),
            .Tag = std::exchange(data.Tag, NewRecordTag())};
}

void PutRecord(PlayerData& data, HeldForAccount record)
{
    data.PendingData = std::move(record.PendingData);
    data.Unconfirmed = std::move(record.Unconfirmed);
    data.PendingRewards = std::move(record.PendingRewards);
    data.Unpaid = record.Unpaid;
    data.RewardReceipts = std::move(record.RewardReceipts);
    data.GiftReceipts = std::move(record.GiftReceipts);
    data.Tag = record.Tag;
}

} // namespace

bool HeldForAccount::HoldsNothing() const
{
    return !PendingData.Changed() && !Unconfirmed && PendingRewards.empty() && Unpaid.Coins <= 0 &&
           Unpaid.RevealUses <= 0 && RewardReceipts.empty() && GiftReceipts.empty();
}

bool PlayerData::CanLeaveAccount() const
{
    if (Owner != ProfileOwner::Account || Held.size() < MaxHeldAccounts) {
        return true;
    }
    PlayerData copy = *this;
    return TakeRecord(copy).HoldsNothing();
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
    const bool isOwed = back.Unpaid.Coins > 0 || back.Unpaid.RevealUses > 0;
    HeldForAccount leaving = TakeRecord(*this);
    PutRecord(*this, std::move(back));
    Account = account;
    if (!leaving.HoldsNothing()) {
        // Only a session that the server ended gets here past the bound, and what it left is kept all the same.
        if (Held.size() >= MaxHeldAccounts) {
            Log::Warning("[Player] Holding what {} accounts left unsent here, more than the {} that fit",
                         Held.size() + 1, MaxHeldAccounts);
        }
        Held.push_back(std::move(leaving));
    }
    return isOwed;
}

void PlayerData::MoveAccount(const std::string& from, const std::optional<std::string>& to)
{
    const auto held = std::ranges::find(Held, from, &HeldForAccount::Account);
    if (to) {
        if (IsCopyOf(from)) {
            Account = *to;
        } else if (held != Held.end()) {
            held->Account = *to;
        }
        return;
    }
    // Until the server hands them out again, to whichever account has them now.
    const auto mayHaveMoved = [](std::vector<HandoutReceipt>& receipts) {
        for (HandoutReceipt& receipt : receipts) {
            receipt.Claim = ReceiptClaim::MayHaveMoved;
        }
    };
    if (IsCopyOf(from)) {
        mayHaveMoved(RewardReceipts);
        mayHaveMoved(GiftReceipts);
    } else if (held != Held.end()) {
        mayHaveMoved(held->RewardReceipts);
        mayHaveMoved(held->GiftReceipts);
    }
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
    json.Field("Claim", Claim);
    json.Field("Kept", Kept);
    if (json.IsReading()) {
        json.Field("Account", Account);
    }
}

namespace {

/// Takes over the identifiers that a save of before receipts had accounts kept under this key. They belong to no
/// account, so none sends them; one that comes again is known, and goes to the account that it came for.
void ReadAccountless(JsonArchive& json, std::string_view key, std::vector<HandoutReceipt>& receipts)
{
    std::vector<std::string> identifiers;
    json.Field(key, identifiers);
    for (std::string& id : identifiers) {
        receipts.push_back({.ID = std::move(id), .Claim = ReceiptClaim::FromBeforeAccounts, .Kept = Clock::UtcTicks()});
    }
}

/// A save of before records per account kept every receipt in the profile, with the account that it came for, and
/// none for one of no account. Each goes to its account's record.
void SortReceiptsOfOlderSave(PlayerData& data, std::vector<HandoutReceipt> HeldForAccount::* kind,
                             std::vector<HandoutReceipt>& own)
{
    for (HandoutReceipt& receipt : std::exchange(own, {})) {
        const std::optional<std::string> account = std::exchange(receipt.Account, std::nullopt);
        if (account && account->empty()) {
            receipt.Claim = ReceiptClaim::FromBeforeAccounts;
        }
        if (!account || account->empty() || data.IsCopyOf(*account)) {
            own.push_back(std::move(receipt));
            continue;
        }
        auto held = std::ranges::find(data.Held, *account, &HeldForAccount::Account);
        if (held == data.Held.end()) {
            held = data.Held.insert(data.Held.end(), HeldForAccount{.Account = *account});
        }
        ((*held).*kind).push_back(std::move(receipt));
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
    json.Field("RewardReceipts", RewardReceipts);
    json.Field("GiftReceipts", GiftReceipts);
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
    if (json.IsReading()) {
        SortReceiptsOfOlderSave(*this, &HeldForAccount::RewardReceipts, RewardReceipts);
        SortReceiptsOfOlderSave(*this, &HeldForAccount::GiftReceipts, GiftReceipts);
    }
}

} // namespace Pipstone
