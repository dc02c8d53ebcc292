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

void PlayerData::Count(const MatchResult& result)
{
    const auto increment = [](int& counter) { counter = SaturatingAdd(counter, 1); };
    for (PlayerStatistics* stats : {&GlobalStats, &StatsOf(result.Mode)}) {
        if (result.Counts == MatchResult::Span::Round) {
            increment(stats->RoundsPlayed);
            increment(result.Won ? stats->RoundsWon : stats->RoundsLost);
        } else {
            increment(stats->PlayedGames);
            increment(result.Won ? stats->GamesWon : stats->GamesLost);
        }
    }
    // A round goes up with the match that it belongs to.
    if (result.Counts == MatchResult::Span::Match) {
        PendingData.RegisterStats(result.Mode);
    }
    if (result.IsVictory) {
        PendingData.AddVictory();
    }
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

bool AccountRecord::HoldsNothing() const
{
    return !PendingData.Changed() && !Unconfirmed && PendingRewards.empty() && (!Unpaid || Unpaid->IsEmpty()) &&
           RewardReceipts.empty() && GiftReceipts.empty();
}

AccountRecord* PlayerData::RecordOf(const std::string& account)
{
    if (IsCopyOf(account) || (account.empty() && Owner != ProfileOwner::Account)) {
        return this;
    }
    const auto held = std::ranges::find(Held, account, &AccountRecord::Account);
    return held == Held.end() ? nullptr : &*held;
}

AccountRecord& PlayerData::RecordKeptFor(const std::string& account)
{
    if (AccountRecord* record = RecordOf(account)) {
        return *record;
    }
    // Only a payment promised to an account that has left, or a session that the server ended, gets here past the
    // bound, and what it leaves is kept all the same.
    if (Held.size() >= MaxHeldAccounts) {
        Log::Warning("[Player] Holding what {} accounts left unsent here, more than the {} that fit", Held.size() + 1,
                     MaxHeldAccounts);
    }
    return Held.emplace_back(AccountRecord{.Account = account});
}

namespace {

/// A balance of the profile, and how its record keeps the changes to it.
struct BalanceKind {
    int PlayerData::* Balance;
    void (PendingData::*Changed)(int, int);
    void (PendingData::*Gained)(int);
};

constexpr BalanceKind CoinsKind{&PlayerData::Coins, &PendingData::ChangeCoins, &PendingData::GainCoins};
constexpr BalanceKind RevealUsesKind{&PlayerData::RevealUses, &PendingData::ChangeRevealUses,
                                     &PendingData::GainRevealUses};

/// Changes the profile's own balance, never below 0, and records the change.
void ChangeOwn(PlayerData& data, const BalanceKind& kind, int change)
{
    int& balance = data.*kind.Balance;
    const int before = std::exchange(balance, std::max(0, SaturatingAdd(balance, change)));
    (data.PendingData.*kind.Changed)(balance, balance - before);
}

void Gain(PlayerData& data, const std::string& account, const BalanceKind& kind, int amount)
{
    AccountRecord& record = data.RecordKeptFor(account);
    if (&record == &data) {
        ChangeOwn(data, kind, SaturatingAbs(amount));
    } else {
        (record.PendingData.*kind.Gained)(SaturatingAbs(amount));
    }
}

/// What was held for an account that a profile of no account yet goes to whole: the profile takes it in, so that the
/// account keeps one record.
void TakeIn(PlayerData& data, AccountRecord held)
{
    const PendingData& changes = held.PendingData;
    for (const auto& [kind, change] :
         {std::pair{CoinsKind, changes.CoinsChange()}, std::pair{RevealUsesKind, changes.RevealUsesChange()}}) {
        if (change != 0) {
            ChangeOwn(data, kind, change);
        }
    }
    if (changes.EarnedXp() > 0) {
        data.Experience = SaturatingAdd(data.Experience, changes.EarnedXp());
        data.PendingData.AddExperience(changes.EarnedXp());
    }
    std::ranges::for_each(changes.UnlockedPortraits(), [&](int id) { data.UnlockPortrait(id); });
    std::ranges::for_each(changes.UnlockedBones(), [&](int id) { data.UnlockBones(id); });
    std::ranges::for_each(changes.UnlockedBackgrounds(), [&](int id) { data.UnlockBackground(id); });
    if (!data.Unconfirmed) {
        data.Unconfirmed = std::move(held.Unconfirmed);
    }
    std::ranges::move(held.PendingRewards, std::back_inserter(data.PendingRewards));
    std::ranges::move(held.RewardReceipts, std::back_inserter(data.RewardReceipts));
    std::ranges::move(held.GiftReceipts, std::back_inserter(data.GiftReceipts));
    UnpaidPrizes& unpaid = data.Unpaid ? *data.Unpaid : data.Unpaid.emplace();
    unpaid.Add(std::move(held.Unpaid).value_or(UnpaidPrizes{}));
}

} // namespace

void PlayerData::GainCoins(const std::string& account, int coins)
{
    Gain(*this, account, CoinsKind, coins);
}

void PlayerData::GainRevealUses(const std::string& account, int uses)
{
    Gain(*this, account, RevealUsesKind, uses);
}

bool PlayerData::CanLeaveAccount() const
{
    if (Owner != ProfileOwner::Account || Held.size() < MaxHeldAccounts) {
        return true;
    }
    return AccountRecord::HoldsNothing();
}

bool PlayerData::SwitchAccount(const std::string& account)
{
    const auto returning = std::ranges::find(Held, account, &AccountRecord::Account);
    if (IsCopyOf(account) || Owner != ProfileOwner::Account) {
        // The whole profile goes to the account, which must not keep a second record beside it.
        Owner = ProfileOwner::Account;
        Account = account;
        if (returning != Held.end()) {
            AccountRecord held = std::move(*returning);
            Held.erase(returning);
            TakeIn(*this, std::move(held));
        }
        return false;
    }
    AccountRecord back{.Account = account};
    if (returning != Held.end()) {
        back = std::move(*returning);
        Held.erase(returning);
    }
    const bool isOwed = back.Unpaid && !back.Unpaid->IsEmpty();
    AccountRecord& own = *this;
    AccountRecord leaving = std::exchange(own, std::move(back));
    // A promise from an older game that the settings still keep is no longer taken over: it was this account's.
    leaving.Unpaid = leaving.Unpaid.value_or(UnpaidPrizes{});
    Unpaid = Unpaid.value_or(UnpaidPrizes{});
    if (!leaving.Unconfirmed) {
        // An upload that waits for its answer sets a whole balance when it goes again, and the balance stands with it.
        leaving.PendingData.KeepChangesOnly();
    }
    if (!leaving.HoldsNothing()) {
        RecordKeptFor(leaving.Account) = std::move(leaving);
    }
    return isOwed;
}

namespace {

/// The upload of the record that waits for its answer, with the changes that it carries: it may have been counted
/// where it was sent, so it stays with that account and goes again for it alone. What changed since stays.
std::optional<AccountRecord> TakeUnconfirmed(AccountRecord& record, const PlayerStatistics& statistics)
{
    if (!record.Unconfirmed) {
        return std::nullopt;
    }
    UnconfirmedUpload& upload = *record.Unconfirmed;
    record.PendingData.ClearSent(upload.Sent, statistics == upload.GlobalStats ? PendingData::Statistics::AsSent
                                                                               : PendingData::Statistics::ChangedSince);
    AccountRecord stays{.Account = record.Account, .PendingData = upload.Sent};
    stays.Unconfirmed = std::exchange(record.Unconfirmed, std::nullopt);
    return stays;
}

} // namespace

void PlayerData::MoveAccount(const std::string& from, const std::optional<std::string>& to)
{
    AccountRecord* const record = from.empty() ? nullptr : RecordOf(from);
    if (!record) {
        return;
    }
    if (to) {
        if (record != this && RecordOf(*to)) {
            // The account that it moved to keeps a record of its own already, and one is all that an account has.
            return;
        }
        std::optional<AccountRecord> stays = TakeUnconfirmed(*record, GlobalStats);
        record->Account = *to;
        if (stays) {
            RecordKeptFor(from) = std::move(*stays);
        }
        return;
    }
    // Until the server hands them out again, to whichever account has them now.
    for (std::vector<HandoutReceipt>* receipts : {&record->RewardReceipts, &record->GiftReceipts}) {
        for (HandoutReceipt& receipt : *receipts) {
            receipt.Claim = ReceiptClaim::MayHaveMoved;
        }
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
void SortReceiptsOfOlderSave(PlayerData& data, std::vector<HandoutReceipt> AccountRecord::* kind,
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
        auto held = std::ranges::find(data.Held, *account, &AccountRecord::Account);
        if (held == data.Held.end()) {
            held = data.Held.insert(data.Held.end(), AccountRecord{.Account = *account});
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

void MatchResult::Describe(JsonArchive& json)
{
    json.Field("Counts", Counts);
    json.Field("Mode", Mode);
    json.Field("Won", Won);
    json.Field("IsVictory", IsVictory);
    json.Field("MatchType", MatchType);
    json.Field("Rounds", Rounds);
    json.Field("IsTutorial", IsTutorial);
}

void UnpaidPrizes::Add(UnpaidPrizes owed)
{
    for (auto kind : {&UnpaidPrizes::Coins, &UnpaidPrizes::RevealUses, &UnpaidPrizes::Experience}) {
        this->*kind = SaturatingAdd(std::max(0, this->*kind), std::max(0, owed.*kind));
    }
    std::ranges::move(owed.Results, std::back_inserter(Results));
}

void UnpaidPrizes::Describe(JsonArchive& json)
{
    json.Field("Coins", Coins);
    json.Field("RevealUses", RevealUses);
    json.Field("Experience", Experience);
    json.Field("Results", Results);
}

void AccountRecord::DescribeContents(JsonArchive& json)
{
    json.Field("PendingData", PendingData);
    json.Field("UnconfirmedUpload", Unconfirmed);
    json.Field("PendingRewards", PendingRewards);
    json.Field("Unpaid", Unpaid);
    json.Field("RewardReceipts", RewardReceipts);
    json.Field("GiftReceipts", GiftReceipts);
}

void AccountRecord::Describe(JsonArchive& json)
{
    json.Field("Account", Account);
    DescribeContents(json);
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
    AccountRecord::DescribeContents(json);
    if (json.IsReading()) {
        ReadAccountless(json, "UnconfirmedRewards", RewardReceipts);
        ReadAccountless(json, "UnconfirmedGifts", GiftReceipts);
    }
    json.Field("Achievements", Achievements);
    DescribeOwner(json, Owner, Account);
    json.Field("HeldForAccounts", Held);
    if (json.IsReading()) {
        SortReceiptsOfOlderSave(*this, &AccountRecord::RewardReceipts, RewardReceipts);
        SortReceiptsOfOlderSave(*this, &AccountRecord::GiftReceipts, GiftReceipts);
    }
}

} // namespace Pipstone
