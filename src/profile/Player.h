#pragma once

#include "base/Task.h"
#include "online/backend/FacebookManager.h"
#include "profile/PlayerData.h"
#include "profile/catalogues/UnlockInfo.h"

namespace Pipstone {

struct GameEndedEvent;
struct RoundEndedEvent;

/// How a change of account that the player asked for went.
enum class AccountChange {
    /// Signed in or out.
    Done,
    /// The player cancelled the login.
    Cancelled,
    /// The login or the sign-in failed, and the account signed in before stays.
    Failed,
    /// What the account had to send first could not go.
    Unreachable,
    /// The account keeps the player until what it has unsent goes up, as the device holds all it can for others.
    KeptForUnsent,
};

/// Whether a gain or a purchase counts towards the achievements.
enum class ForAchievements { Count, Ignore };

/// The local player's profile, loaded on first use. A change is saved at once unless its comment says otherwise, and
/// what the server must learn is also recorded as pending. Main thread only.
class Player {
public:
    /// The longest display name, in UTF-16 units.
    static constexpr int MaxNameSize = 35;

    static const std::string& Name() { return Data().Name; }
    static const std::string& Country() { return Data().Country; }
    static const std::string& Password() { return Data().Password; }
    static int Coins() { return Data().Coins; }
    static int RevealUses() { return Data().RevealUses; }
    static int TourneyHearts() { return Data().TourneyHearts; }
    static int Experience() { return Data().Experience; }
    static int Level();
    static int PortraitID() { return Data().PortraitID; }
    static int BoneTheme() { return Data().BoneTheme; }
    static int BackgroundTheme() { return Data().BackgroundTheme; }
    static const std::vector<int>& UnlockedBackgrounds() { return Data().UnlockedBackgrounds; }
    static const std::vector<int>& UnlockedBones() { return Data().UnlockedBones; }
    static const std::vector<int>& UnlockedPortraits() { return Data().UnlockedPortraits; }
    static const PlayerStatistics& GlobalStats() { return Data().GlobalStats; }
    static const PlayerStatistics& DrawStats() { return Data().DrawStats; }
    static const PlayerStatistics& BlockStats() { return Data().BlockStats; }
    static const PlayerStatistics& FivesStats() { return Data().FivesStats; }
    static const std::vector<UserRewardItem>& PendingRewards() { return Data().PendingRewards; }
    static const PlayerAchievementsDictionary& Achievements() { return Data().Achievements; }
    static int TotalWins() { return GlobalStats().GamesWon; }
    static int TotalLosses() { return GlobalStats().GamesLost; }
    static int TotalGames() { return GlobalStats().PlayedGames; }
    static int TotalRounds() { return GlobalStats().RoundsPlayed; }

    // Identity and looks

    static void OnNameChanged(std::string newName);
    /// Gives the player a generated name, here and on the account.
    static Task<> OverrideName();
    static void SetCountry(std::string countryCode);
    static void SetPortrait(int id);
    static void SetBoneTheme(int index);
    static void SetBackgroundTheme(int index);

    /// The password of the device's account, made from the device's secret, or from its identifier where it has none.
    /// The same text and settings always give the same one.
    static std::string GeneratePassword(std::string_view udid);

    // Statistics

    static MatchResult ResultOf(const RoundEndedEvent& endedEvent);
    static MatchResult ResultOf(const GameEndedEvent& endedEvent);
    /// Counts the round or match in the profile, and the match's achievements.
    static void RegisterRoundEnd(const RoundEndedEvent& endedEvent);
    static void RegisterGameEnd(const GameEndedEvent& endedEvent);
    /// An abandoned match counts as lost. The next save carries it.
    static void RegisterGameScrapped(DominoMode mode);

    // The economy. Coins and reveal uses are taken by their magnitude, and no balance goes below 0.

    static void AddCoins(int coins, ForAchievements achievements = ForAchievements::Count);
    static void UseCoins(int coins);
    static void AddRevealUses(int amount);
    /// Pays into the record of that account, whether or not the profile is its copy: into the balances while it is,
    /// and otherwise kept for the account as a change until it is back. Saves.
    static void AddCoinsTo(const std::string& account, int coins,
                           ForAchievements achievements = ForAchievements::Count);
    static void AddRevealUsesTo(const std::string& account, int amount);
    static void OnRevealUsed();
    /// True when the level has changed. At the highest level the gain is dropped.
    static bool AddExperience(int experience);
    /// Pays for a collectable and owns it. The caller then selects the item, which saves.
    static void UnlockItem(const UnlockInfo& unlockInfo, ForAchievements achievements = ForAchievements::Count);

    // Achievements. A type that the catalogue lacks is ignored.

    /// Advances a counted achievement. Progress relies on the next save.
    static void ProcessAchievement(AchievementType achievementType, int value);
    static void UnlockAchievement(AchievementType achievementType);
    /// Takes an achievement that is not reached yet back to 0.
    static void ResetAchievement(AchievementType achievementType);
    /// Pays for an `Unlocked` achievement, and for no other.
    static void ClaimAchievementReward(AchievementType achievementType);
    static bool HasUnclaimedAchievements();

    // The server's copy

    /// `OnSignedIn`, and then `EvaluateCountry`.
    static Task<> Initialize();
    /// Merges the server's copy in, lays the pending changes on top and uploads them. Nothing without a user.
    static Task<> OnSignedIn();
    /// Uploads the pending changes; false when they stay pending. Sign-ins and uploads run one at a time.
    static Task<bool> ProcessPendingData();
    /// Gives a new account its starting coins and portrait, unless the profile has come from another server.
    static void OnRegistered();
    /// Marks the whole profile as pending, before signing in to a server that has not been getting its changes.
    static void PrepareMove();
    /// Whether the balances are that account's copy, so that what changes, is owed or is collected belongs to it.
    static bool IsCopyOf(const std::string& account) { return Data().IsCopyOf(account); }
    /// Signs in to a social account after sending the signed-in account its changes, and merges the new account's
    /// copy in. What the account that leaves has not sent yet stays its own.
    static Task<AccountChange> LogInSocially(FacebookManager::Dialog dialog);
    /// Sends the social account its changes while it is still signed in, and then signs it out. What cannot go is
    /// held for it, where there is room.
    static Task<AccountChange> LogOutSocially();
    /// `LogInSocially` without the sends before and the copy after: asks for the login, signs in and learns whether
    /// the server has carried the account signed in until now over to the new one.
    static Task<AuthenticationResultType> SignInSocially(FacebookManager::Dialog dialog);
    /// Looks an unknown country up by the network address, in the background.
    static void EvaluateCountry();

    static bool HasPendingData() { return Data().PendingData.Changed(); }

private:
    // Keep what is owed, and what waits for the server's confirmation, in the profile beside the balances it goes to.
    friend class OwedRewards;
    friend class Handouts;

    static PlayerData& Data();

    static Task<> GetUserInfo();
    /// `GetUserInfo`, logging a copy that cannot be read. False then.
    static Task<bool> FetchServerCopy();
    /// Keeps the rewards for invited friends in the save, and then tells the server, which hands them out until then.
    static Task<> CollectRewards(std::string account);
    static void ApplyPendingData();
    static Task<bool> Upload();
    /// Sends again, for the device's account alone, the upload of its held record whose answer never came. True once
    /// nothing of the kind is left to send, or it waits for its account's own sign-in: a social account's, or the
    /// device's once the server has said that it is gone or refuses its secret.
    static Task<bool> UploadHeld();
    /// Sends a held upload of the device's account in the background until it is answered.
    static void UploadHeldSoon();
    /// Uploads by itself in a few seconds. A paid reward may come from something that the server has already forgotten.
    static void UploadSoon();
    static Task<std::string> GetCountryFromIP();

    /// Counts a round or a match in the statistics, and a match in the achievements, whether it has just ended or was
    /// owed to the account until its copy came back. Saves.
    static void CountResult(const MatchResult& result);
    static void ProcessGameEndAchievements(const MatchResult& result);
};

} // namespace Pipstone
