#include "profile/rewards/OwedRewards.h"

#include "base/Numbers.h"
#include "config/Hawk.h"

#include <algorithm>
#include <vector>

namespace Pipstone {
namespace {

UnpaidPrizes& UnpaidIn(PlayerData& profile)
{
    if (!profile.Unpaid) {
        // Older games kept the promises in the settings file. The profile takes them over before that file forgets
        // them, so that a kill in between leaves a copy that is never read again rather than one that pays twice.
        profile.Unpaid = UnpaidPrizes{.Coins = std::max(0, std::exchange(Hawk::UnpaidRewardCoins(), 0)),
                                      .RevealUses = std::max(0, std::exchange(Hawk::UnpaidRevealUses(), 0))};
        profile.Save();
        Hawk::Save();
    }
    return *profile.Unpaid;
}

/// What is owed to an account whose record is held.
UnpaidPrizes& UnpaidIn(AccountRecord& held)
{
    return held.Unpaid ? *held.Unpaid : held.Unpaid.emplace();
}

/// Where what is owed to a payee is kept: beside the balances while the profile is its account's copy, and in the
/// record held for its account otherwise.
struct PayeesRecord {
    UnpaidPrizes& Unpaid;
    bool IsTheProfiles = false;
};

/// Whether the payee's record is the profile's own. Otherwise it is held, or it has gone since, having held nothing
/// when another account's copy arrived, or the profile was read again; then its account is who it was for.
bool PaysIntoTheProfile(const PlayerData& profile, const OwedRewards::Payee& payee)
{
    if (profile.Tag == payee.Record) {
        return true;
    }
    if (std::ranges::count(profile.Held, payee.Record, &AccountRecord::Tag) > 0) {
        return false;
    }
    const ProfileCopy& copy = payee.Copy;
    return copy.Owner != ProfileOwner::Account || profile.IsCopyOf(copy.Account);
}

PayeesRecord RecordOf(PlayerData& profile, const OwedRewards::Payee& payee)
{
    if (PaysIntoTheProfile(profile, payee)) {
        return {UnpaidIn(profile), true};
    }
    std::vector<AccountRecord>& held = profile.Held;
    if (const auto record = std::ranges::find(held, payee.Record, &AccountRecord::Tag); record != held.end()) {
        return {UnpaidIn(*record)};
    }
    return {UnpaidIn(profile.RecordKeptFor(payee.Copy.Account))};
}

/// Does not save.
void Owe(PlayerData& profile, const OwedRewards::Payee& payee, int UnpaidPrizes::* kind, int amount)
{
    int& owed = RecordOf(profile, payee).Unpaid.*kind;
    owed = SaturatingAdd(std::max(0, owed), std::max(0, amount));
}

OwedRewards::Payee Promise(PlayerData& profile, const OwedRewards::Payee& payee, int UnpaidPrizes::* kind, int amount)
{
    if (amount > 0) {
        Owe(profile, payee, kind, amount);
        profile.Save();
    }
    return payee;
}

/// What a payment of the amount takes from what is owed.
int PaidOf(int owed, int amount)
{
    return std::min(std::max(0, owed), std::max(0, amount));
}

template <class Credit>
void Pay(PlayerData& profile, const OwedRewards::Payee& payee, int UnpaidPrizes::* kind, int amount, Credit credit)
{
    const PayeesRecord record = RecordOf(profile, payee);
    // Owed to an account whose copy the profile is not: it is paid when that copy is back.
    if (!record.IsTheProfiles) {
        return;
    }
    int& owed = record.Unpaid.*kind;
    const int paid = PaidOf(owed, amount);
    if (paid == 0) {
        return;
    }
    // Forgotten and credited before the profile, which holds both, is saved. A save that the credit makes of its own
    // carries both as well.
    owed -= paid;
    credit(paid);
    profile.Save();
}

void CreditExperience(int experience)
{
    Player::AddExperience(experience);
}

/// Owes the result to the payee's account when the profile is another account's copy. False when it is to be counted
/// in the profile.
bool OweResultElsewhere(PlayerData& profile, const OwedRewards::Payee& payee, MatchResult result)
{
    const PayeesRecord record = RecordOf(profile, payee);
    if (record.IsTheProfiles) {
        return false;
    }
    record.Unpaid.Results.push_back(result);
    profile.Save();
    return true;
}

} // namespace

PlayerData& OwedRewards::Profile()
{
    return Player::Data();
}

OwedRewards::Payee OwedRewards::PayeeNow()
{
    const PlayerData& profile = Profile();
    return {.Record = profile.Tag, .Copy = profile.WhoseCopy()};
}

bool OwedRewards::IsPaidNow(const Payee& payee)
{
    return PaysIntoTheProfile(Profile(), payee);
}

int OwedRewards::Payable(int coins, const Payee& payee)
{
    PlayerData& profile = Profile();
    return PaysIntoTheProfile(profile, payee) ? PaidOf(UnpaidIn(profile).Coins, coins) : 0;
}

OwedRewards::Payee OwedRewards::PromiseCoins(int coins)
{
    return PromiseCoins(coins, PayeeNow());
}

OwedRewards::Payee OwedRewards::PromiseCoins(int coins, const Payee& payee)
{
    return Promise(Profile(), payee, &UnpaidPrizes::Coins, coins);
}

OwedRewards::Payee OwedRewards::PromiseRevealUses(int uses)
{
    return Promise(Profile(), PayeeNow(), &UnpaidPrizes::RevealUses, uses);
}

OwedRewards::Payee OwedRewards::PromiseInvitationRewards(std::size_t rewards, int coins)
{
    PlayerData& profile = Profile();
    std::vector<UserRewardItem>& pending = profile.PendingRewards;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(std::min(rewards, pending.size())));
    // A kill after this save pays the coins at the next start, and offers the rewards no more.
    const Payee payee = PayeeNow();
    OweCoins(coins, payee);
    profile.Save();
    return payee;
}

void OwedRewards::PayCoins(int coins, const Payee& payee)
{
    Pay(Profile(), payee, &UnpaidPrizes::Coins, coins, [](int amount) { Player::AddCoins(amount); });
}

void OwedRewards::PayRevealUses(int uses, const Payee& payee)
{
    Pay(Profile(), payee, &UnpaidPrizes::RevealUses, uses, &Player::AddRevealUses);
}

void OwedRewards::GiveCoins(int coins, const Payee& payee, ForAchievements achievements)
{
    // Owed first, so that a kill before the payment pays at the next start.
    Promise(Profile(), payee, &UnpaidPrizes::Coins, coins);
    Pay(Profile(), payee, &UnpaidPrizes::Coins, coins,
        [achievements](int amount) { Player::AddCoins(amount, achievements); });
}

void OwedRewards::GiveExperience(int experience, const Payee& payee)
{
    Promise(Profile(), payee, &UnpaidPrizes::Experience, experience);
    Pay(Profile(), payee, &UnpaidPrizes::Experience, experience, &CreditExperience);
}

void OwedRewards::CountRound(const RoundEndedEvent& ended, const Payee& payee)
{
    if (!OweResultElsewhere(Profile(), payee, Player::ResultOf(ended))) {
        Player::RegisterRoundEnd(ended);
    }
}

void OwedRewards::CountMatch(const GameEndedEvent& ended, const Payee& payee)
{
    if (!OweResultElsewhere(Profile(), payee, Player::ResultOf(ended))) {
        Player::RegisterGameEnd(ended);
    }
}

void OwedRewards::PayAll()
{
    PlayerData& profile = Profile();
    const UnpaidPrizes unpaid = UnpaidIn(profile);
    if (unpaid.Coins > 0) {
        PayCoins(unpaid.Coins, PayeeNow());
    }
    if (unpaid.RevealUses > 0) {
        PayRevealUses(unpaid.RevealUses, PayeeNow());
    }
    if (unpaid.Experience > 0) {
        Pay(profile, PayeeNow(), &UnpaidPrizes::Experience, unpaid.Experience, &CreditExperience);
    }
    if (!unpaid.Results.empty()) {
        // Counted and forgotten in one save.
        for (const MatchResult& result : std::exchange(UnpaidIn(profile).Results, {})) {
            profile.Count(result);
        }
        profile.Save();
    }
}

void OwedRewards::OweCoins(int coins, const Payee& payee)
{
    Owe(Profile(), payee, &UnpaidPrizes::Coins, coins);
}

} // namespace Pipstone
