#pragma once

#include "base/Ticks.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "profile/PendingData.h"

#include <cstdint>

namespace Pipstone {

/// The matches and rounds of one mode, or of all.
struct PlayerStatistics {
    int PlayedGames = 0;
    int GamesWon = 0;
    int GamesLost = 0;
    int RoundsPlayed = 0;
    int RoundsWon = 0;
    int RoundsLost = 0;

    void Describe(JsonArchive& json);

    bool operator==(const PlayerStatistics&) const = default;
};

/// One accepted invitation whose coins wait to be collected. Only their number matters.
struct UserRewardItem {
    /// What the server calls it; empty from a server that hands each reward out only once.
    std::string ID;

    void Describe(JsonArchive& json) { json.Field("ID", ID); }
};

/// An upload to the server whose answer has not come, and which may have been counted all the same. It goes again as
/// it went, with the identifier that the server counts once, before anything newer, until it is answered.
struct UnconfirmedUpload {
    /// The report as JSON, identifier included.
    std::string Report;
    /// The pending changes and the statistics when it was made.
    Pipstone::PendingData Sent;
    PlayerStatistics GlobalStats;

    void Describe(JsonArchive& json);
};

/// Whom the server hands the item of a receipt out to, as far as the device knows.
enum class ReceiptClaim {
    /// The account of the record that keeps it, which confirms it.
    Own,
    /// Kept by a game from before receipts had accounts.
    FromBeforeAccounts,
    /// The server may have carried it over to another account, as the answer that would tell was lost.
    MayHaveMoved,
};

/// Something kept that the server hands out until the game confirms it. `Handouts` keeps these, in the record of the
/// account that it came for. One that is not `ReceiptClaim::Own` is confirmed by none, and becomes the own of whichever
/// account the server hands it out to again.
struct HandoutReceipt {
    std::string ID;
    ReceiptClaim Claim = ReceiptClaim::Own;
    /// UTC, by the device's clock. Nothing is decided by it, since only the server can tell that it has settled a
    /// receipt; it is still written for the older games that forget a receipt by its age.
    Ticks Kept = 0;
    /// Only read: the account that a save of before records per account kept it for, empty when it had none.
    std::optional<std::string> Account;

    void Describe(JsonArchive& json);
};

/// A round or a match as the statistics and the achievements count it.
struct MatchResult {
    enum class Span { Round, Match };

    Span Counts = Span::Match;
    DominoMode Mode = DominoMode::Draw;
    bool Won = false;
    /// A random online match won, which the server counts as a victory.
    bool IsVictory = false;
    /// A match's, for its achievements. Absent from a round, and from a result kept by an older game, which counts
    /// only what it can tell.
    std::optional<Pipstone::MatchType> MatchType;
    std::optional<int> Rounds;
    bool IsTutorial = false;

    void Describe(JsonArchive& json);
};

/// What has been shown to the player and not paid yet, which `OwedRewards` keeps.
struct UnpaidPrizes {
    int Coins = 0;
    int RevealUses = 0;
    int Experience = 0;
    /// What the matches of the account counted while the profile was another account's copy, oldest first.
    std::vector<MatchResult> Results;

    bool IsEmpty() const { return Coins <= 0 && RevealUses <= 0 && Experience <= 0 && Results.empty(); }
    /// Takes in what is owed besides.
    void Add(UnpaidPrizes owed);
    void Describe(JsonArchive& json);
};

/// Tells the records of what belongs to an account apart while the game runs, whichever account a record turns out to
/// be for or is carried over to. Every record made has a tag of its own, and none is saved: what waits in the save for
/// an account is told by its account.
using RecordTag = std::uint64_t;
RecordTag NewRecordTag();

/// What the device keeps for one account beside the balances: the changes that its server copy lacks, its upload that
/// waits for an answer, what it is owed, its invitation rewards that wait to be shown and the receipts of what it was
/// handed out. The profile keeps the record of the account whose copy it is, and holds those of the others that have
/// signed in here until they are back. A held record keeps the changes to the balances rather than the balances, so
/// that bringing it back adds to what its account gained meanwhile rather than overwriting it.
struct AccountRecord {
    std::string Account;
    Pipstone::PendingData PendingData;
    std::optional<UnconfirmedUpload> Unconfirmed;
    std::vector<UserRewardItem> PendingRewards;
    /// Absent in a profile from before it was kept there.
    std::optional<UnpaidPrizes> Unpaid;
    /// The rewards and coin gifts kept for the account, of which the server is not yet told. It hands them out until
    /// then.
    std::vector<HandoutReceipt> RewardReceipts;
    std::vector<HandoutReceipt> GiftReceipts;
    RecordTag Tag = NewRecordTag();

    /// Whether the device would lose anything by forgetting it.
    bool HoldsNothing() const;
    /// Everything but the account, which the profile writes along with its owner.
    void DescribeContents(JsonArchive& json);
    void Describe(JsonArchive& json);
};

/// Whose copy the balances of a profile are, and so whom what is pending, unconfirmed, owed and waiting to be shown
/// belongs to.
enum class ProfileOwner {
    /// A new profile, or one that an earlier build kept for no account: the first account to sign in takes it, with
    /// all that it holds.
    NoAccountYet,
    /// `PlayerData::Account`.
    Account,
    /// On the way to another server, where the first account to sign in takes the whole profile.
    NextServersAccount,
    /// A save from before the owner was kept, which belongs to whoever was signed in when it was written. The profile
    /// looks that up as it loads.
    SignedInWhenSaved,
};

/// Whose copy a profile is, as `PlayerData::WhoseCopy` tells it.
struct ProfileCopy {
    ProfileOwner Owner = ProfileOwner::NoAccountYet;
    std::string Account;

    bool operator==(const ProfileCopy&) const = default;
};

/// The saved profile, with the record of the account whose copy it is. Its initial values are those of a new player.
struct PlayerData : PersistentDataHelper<PlayerData>, AccountRecord {
    /// A balance that is still to be replaced by the starting coins.
    static constexpr int NoCoinsYet = -1;
    /// No portrait has this identifier, so the default one shows.
    static constexpr int NoPortrait = 1000;
    /// The most accounts for which the device holds what they left unsent, owed or waiting to be shown.
    static constexpr std::size_t MaxHeldAccounts = 16;

    std::string Name;
    /// Two letters; empty or "??" while it is unknown.
    std::string Country;
    int Coins = NoCoinsYet;
    int PortraitID = NoPortrait;
    bool HasChangedName = false;
    int BoneTheme = 0;
    int BackgroundTheme = 0;
    int RevealUses = 0;
    int TourneyHearts = 0;
    int Experience = 0;
    PlayerStatistics GlobalStats;
    PlayerStatistics DrawStats;
    PlayerStatistics BlockStats;
    PlayerStatistics FivesStats;
    std::vector<int> UnlockedBones{0};
    std::vector<int> UnlockedBackgrounds{0};
    std::vector<int> UnlockedPortraits{0, 1};
    PlayerAchievementsDictionary Achievements;
    /// `AccountRecord::Account` is that of `ProfileOwner::Account`, and empty otherwise.
    ProfileOwner Owner = ProfileOwner::NoAccountYet;
    /// The records of the other accounts that have signed in here, oldest first. Nothing in them is ever forgotten,
    /// as the server may have settled it already; `CanLeaveAccount` keeps them within their bound.
    std::vector<AccountRecord> Held;
    /// Computed at every load and never saved.
    std::string Password;

    PlayerStatistics& StatsOf(DominoMode mode);

    // These record what is new as pending, and do not save.
    void UnlockPortrait(int portraitID);
    void UnlockBones(int boneID);
    void UnlockBackground(int backgroundID);

    /// Records the gain as pending and saves. Anything but a gain is ignored.
    void AddExperience(int experience);
    /// Counts the result, and marks what it changed as pending. Does not save.
    void Count(const MatchResult& result);

    void OverrideAchievement(const PlayerAchievement& achievement);

    ProfileCopy WhoseCopy() const { return {.Owner = Owner, .Account = Account}; }
    /// Whether the balances are that account's copy, so that what changes, is owed or is collected belongs to it. The
    /// one rule for that: no account has the profile until one owns it.
    bool IsCopyOf(const std::string& account) const { return Owner == ProfileOwner::Account && Account == account; }
    bool IsCopyOf(const ProfileCopy& copy) const { return WhoseCopy() == copy; }
    /// The record kept for that account: the profile's own when it is that account's copy, or the one held for it.
    /// Null when the device keeps nothing for it.
    AccountRecord* RecordOf(const std::string& account);
    /// The same, made and held when the device keeps nothing for it yet.
    AccountRecord& RecordKeptFor(const std::string& account);
    /// Adds coins or reveal uses to the account's record, its balance included when the profile is its copy, whether
    /// or not it is; a held record keeps them as a change until the account is back. Taken by their magnitude. An
    /// empty account is that of a profile of no account yet, which goes with the profile. Does not save.
    void GainCoins(const std::string& account, int coins);
    void GainRevealUses(const std::string& account, int uses);
    /// Makes the profile the copy of that account, before its copy on the server is merged in. What belonged to the
    /// account of the profile until now is held for it, and what was held for this one comes back. A profile of no
    /// account yet, or on its way to another server, goes to it whole. True when that brought back something owed.
    /// Does not save.
    bool SwitchAccount(const std::string& account);
    /// Whether another account may sign in without the device holding more than `MaxHeldAccounts`: true when the
    /// account of the profile would leave nothing behind, or there is room to hold it.
    bool CanLeaveAccount() const;
    /// The server has carried `from` over to `to`, along with what it hands out, or may have done so when `to` is
    /// unknown. An upload of `from` that waits for its answer stays with it. Does not save.
    void MoveAccount(const std::string& from, const std::optional<std::string>& to);
    /// For the next server's first account. Does not save.
    void LeaveForAnotherServer();
    /// Gives a save from before the owner was kept to the account signed in when it loads, if any. Does not save.
    void TakeOwnerFromOlderSave(const std::string& signedIn);

    void Describe(JsonArchive& json);
};

} // namespace Pipstone
