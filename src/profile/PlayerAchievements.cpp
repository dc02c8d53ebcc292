/*
 * Turns finished matches into achievement progress, and takes each achievement from pending
 * through unlocked to claimed. A match result is mapped to the achievements it concerns, and
 * counted ones gain a step that unlocks them on reaching their target. Every change is made on a
 * copy of the entry and takes effect only when it is recorded, in the profile and in its pending
 * changes alike. Coins are paid only on a separate claim, which needs the unlocked state.
 */
#include "base/Log.h"
#include "base/Numbers.h"
#include "framework/flux/Dispatcher.h"
#include "profile/Player.h"
#include "profile/achievements/AchievementDatabase.h"
#include "profile/rewards/OwedRewards.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

constexpr int MostRoundsOfShortMatch = 4;

const AchievementInfo* FindInfo(AchievementType type)
{
    return AchievementDatabase::AchievementDictionary().Find(type);
}

/// The player's entry, or the one that a first step would start from.
PlayerAchievement ProgressOf(AchievementType type)
{
    const PlayerAchievement* entry = Player::Achievements().Find(type);
    return entry ? *entry : PlayerAchievement{.AchievementType = type, .State = AchievementState::Pending};
}

void Record(PlayerData& data, const PlayerAchievement& achievement)
{
    data.OverrideAchievement(achievement);
    data.PendingData.RegisterAchievement(achievement);
}

void SendUnlockNotification(const AchievementInfo& info)
{
    Dispatcher::QueueEvent(ShowNotification{
        .Title = LocalizationKeyEnum::ACHIEVEMENTS, .Description = info.Title(), .Logo = Sprite::Glyph("🏅")});
}

AchievementType WinsInMode(DominoMode mode)
{
    if (mode == DominoMode::Draw) {
        return AchievementType::WIN25Classic;
    }
    // Any mode other than Draw and Block counts towards Fives.
    return mode == DominoMode::Block ? AchievementType::WIN25Block : AchievementType::WIN25Fives;
}

AchievementType WinsInMatchType(MatchType matchType)
{
    if (matchType == MatchType::RemoteRandom) {
        return AchievementType::WIN50ONLINE;
    }
    return matchType == MatchType::LocalSingle ? AchievementType::WIN50CPU : AchievementType::WIN10FRIEND;
}

} // namespace

void Player::ProcessAchievement(AchievementType achievementType, int value)
{
    const AchievementInfo* info = FindInfo(achievementType);
    if (!info) {
        return;
    }
    // A boolean achievement has no count to add to; `UnlockAchievement` is called for it directly.
    if (info->IsBoolean) {
        Log::Error("Tried to process a boolean achievement with a value");
        return;
    }
    PlayerAchievement progress = ProgressOf(achievementType);
    if (progress.IsReached()) {
        return;
    }
    // The cap makes the equality test below enough: with a target of 10, a count of 9 and a value
    // of 3 give 10, not 12.
    progress.CurrentValue = std::min(SaturatingAdd(progress.CurrentValue, value), info->TargetValue);
    // Must come before the unlock, which reads the entry afresh and would otherwise record the old
    // count.
    Record(Data(), progress);
    if (progress.CurrentValue == info->TargetValue) {
        UnlockAchievement(achievementType);
    }
}

void Player::UnlockAchievement(AchievementType achievementType)
{
    const AchievementInfo* info = FindInfo(achievementType);
    PlayerAchievement progress = ProgressOf(achievementType);
    if (!info || progress.IsReached()) {
        return;
    }
    progress.State = AchievementState::Unlocked;
    Record(Data(), progress);
    Data().Save();
    SendUnlockNotification(*info);
}

void Player::ResetAchievement(AchievementType achievementType)
{
    PlayerAchievement progress = ProgressOf(achievementType);
    // `ProgressOf` makes up an entry for a missing one, so without the `Contains` check a loss
    // would record and save an achievement never started.
    if (!Achievements().Contains(achievementType) || progress.IsReached()) {
        return;
    }
    progress.CurrentValue = 0;
    Record(Data(), progress);
    Data().Save();
}

void Player::ClaimAchievementReward(AchievementType achievementType)
{
    const AchievementInfo* info = FindInfo(achievementType);
    PlayerAchievement progress = ProgressOf(achievementType);
    // A second claim finds the state `Claimed` and pays nothing.
    if (!info || progress.State != AchievementState::Unlocked) {
        return;
    }
    progress.State = AchievementState::Claimed;
    Record(Data(), progress);
    // The save that owes the coins holds the claim too.
    OwedRewards::GiveCoins(info->CoinsReward, OwedRewards::PayeeNow(), ForAchievements::Ignore);
}

bool Player::HasUnclaimedAchievements()
{
    return std::ranges::any_of(Achievements(),
                               [](const auto& entry) { return entry.second.State == AchievementState::Unlocked; });
}

void Player::ProcessGameEndAchievements(const MatchResult& result)
{
    using enum AchievementType;

    // A tutorial neither extends a winning streak nor breaks one.
    if (result.IsTutorial) {
        return;
    }
    if (!result.Won) {
        // Streaks are plain counts that a loss sets back to 0: win, win, loss, win leaves 1.
        ResetAchievement(WIN3ROW);
        ResetAchievement(WIN10ROW);
        return;
    }
    for (const AchievementType type : {WIN3ROW, WIN10ROW, WIN10, WIN50, WIN250, WinsInMode(result.Mode)}) {
        ProcessAchievement(type, 1);
    }
    // An absent count equals no number, so it earns neither; 0 earns the first, 1 to 4 the second.
    if (const std::optional<int> rounds = result.Rounds; rounds == 0) {
        UnlockAchievement(WIN_IN_ONE_ROUND);
    } else if (rounds && *rounds > 0 && *rounds <= MostRoundsOfShortMatch) {
        UnlockAchievement(WIN_IN_LESS_FIVE_ROUNDS);
    }
    if (result.MatchType) {
        ProcessAchievement(WinsInMatchType(*result.MatchType), 1);
    }
}

} // namespace Pipstone
