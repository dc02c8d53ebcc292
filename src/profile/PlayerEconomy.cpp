/*
 * Changes the profile's coins, reveal uses, experience and unlocked items. A coin or reveal change
 * first works out the new balance, then goes through one store function that sets it, notes it as
 * pending for the server and saves. Gains of the profile's own account also ask for an upload
 * soon, while spending leaves its change pending for a later one. Gains for another account are
 * handed to the profile data under that account's name.
 */
#include "base/Numbers.h"
#include "framework/flux/Dispatcher.h"
#include "match/events/GameEvents.h"
#include "profile/LevelManager.h"
#include "profile/Player.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

// The sign of the amount is ignored, so -5 gains 5 just as 5 does, and the sum stops at the limit
// of int instead of wrapping.
int AfterGaining(int balance, int amount)
{
    return SaturatingAdd(balance, SaturatingAbs(amount));
}

int AfterSpending(int balance, int amount)
{
    return std::max(0, SaturatingSubtract(balance, SaturatingAbs(amount)));
}

void StoreCoins(PlayerData& data, int balance)
{
    // The exchange puts the new balance in place and yields the old one, so the difference is what
    // really changed: 100 coins less a price of 150 become 0, with a change of -100.
    data.PendingData.ChangeCoins(balance, SaturatingSubtract(balance, std::exchange(data.Coins, balance)));
    data.Save();
    Dispatcher::Dispatch(OnUserDataChanged{});
}

void StoreRevealUses(PlayerData& data, int uses)
{
    data.PendingData.ChangeRevealUses(uses, SaturatingSubtract(uses, std::exchange(data.RevealUses, uses)));
    data.Save();
}

} // namespace

void Player::AddCoins(int coins, ForAchievements achievements)
{
    StoreCoins(Data(), AfterGaining(Coins(), coins));
    if (coins > 0 && achievements == ForAchievements::Count) {
        for (const auto type : {AchievementType::EARN2000, AchievementType::EARN10000, AchievementType::EARN50000}) {
            ProcessAchievement(type, coins);
        }
        // StoreCoins saved before the achievements were processed, so their progress needs this
        // second save.
        Data().Save();
    }
    UploadSoon();
}

void Player::UseCoins(int coins)
{
    StoreCoins(Data(), AfterSpending(Coins(), coins));
}

void Player::AddRevealUses(int amount)
{
    StoreRevealUses(Data(), AfterGaining(RevealUses(), amount));
    Dispatcher::QueueEvent(GameRevealUpdated{});
    UploadSoon();
}

void Player::AddCoinsTo(const std::string& account, int coins, ForAchievements achievements)
{
    // When the account's record is the profile itself, the full path runs, with its events,
    // achievements and upload.
    if (Data().RecordOf(account) == &Data()) {
        AddCoins(coins, achievements);
        return;
    }
    // The achievements are the profile's, which is another account's copy.
    Data().GainCoins(account, coins);
    Data().Save();
}

void Player::AddRevealUsesTo(const std::string& account, int amount)
{
    if (Data().RecordOf(account) == &Data()) {
        AddRevealUses(amount);
        return;
    }
    Data().GainRevealUses(account, amount);
    Data().Save();
}

void Player::OnRevealUsed()
{
    StoreRevealUses(Data(), AfterSpending(RevealUses(), 1));
}

int Player::Level()
{
    return LevelManager::GetLevelFromExp(Experience());
}

bool Player::AddExperience(int experience)
{
    // Read before the experience is added, as the result tells whether this gain changed the
    // level. At the highest level nothing is added.
    const int levelBefore = Level();
    if (levelBefore == LevelManager::MaxLevel()) {
        return false;
    }
    Data().AddExperience(experience);
    return Level() != levelBefore;
}

void Player::UnlockItem(const UnlockInfo& unlockInfo, ForAchievements achievements)
{
    const auto celebrate = [&](const char* analyticsEvent, AchievementType achievement) {
        AnalyticsManager::LogEvent(analyticsEvent);
        if (achievements == ForAchievements::Count) {
            UnlockAchievement(achievement);
        }
    };

    // The balance stops at zero rather than refusing, so the caller has to know beforehand that it
    // covers the price.
    UseCoins(unlockInfo.Coins);
    switch (unlockInfo.UnlockType) {
    case UnlockType::Bones:
        Data().UnlockBones(unlockInfo.Index);
        celebrate("UserBoughtBones", AchievementType::UNLOCKED_BONES);
        break;
    case UnlockType::Background:
        Data().UnlockBackground(unlockInfo.Index);
        celebrate("UserBoughtThemeGameBackground", AchievementType::UNLOCKED_BACKGROUND);
        break;
    case UnlockType::Portrait:
        Data().UnlockPortrait(unlockInfo.Index);
        celebrate("UserBoughtAvatar", AchievementType::UNLOCKED_PORTRAIT);
        break;
    default:
        AnalyticsManager::LogEvent("UserBoughtScreenBackground");
        break;
    }
}

} // namespace Pipstone
