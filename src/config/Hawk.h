#pragma once

#include "config/objects/AdConfigs.h"
#include "config/objects/AdData.h"
#include "config/objects/GameConfigs.h"
#include "config/objects/PromptConfigs.h"
#include "config/objects/RewardConfigs.h"
#include "match/events/GameParams.h"

namespace Pipstone {

class BaseRecord;

enum class RemoteFetch { No, Yes };

struct PlayerTotals {
    int TotalGames = 0;
    int TotalWins = 0;
    int TotalLosses = 0;
};

/// What the facade needs from the layers above it. Start-up fills it in.
struct HawkConnections {
    std::function<PlayerTotals()> Totals = [] { return PlayerTotals(); };
    /// Asks for the permission to notify, and sets up push messages.
    std::function<void()> EnablePush = [] {};
    /// Opens the ad network's inspector, which reports an error text when it closes.
    std::function<void(std::function<void(std::string)>)> OpenAdInspector = [](const auto&) {};
};

/// Every setting, counter, stored state and remotely configured value, and the policies built on them.
class Hawk {
public:
    // One property for each record of HawkSlots.inc. Read it at the moment of use, as a remote value may arrive at any
    // time. Writing does not save:
    //
    //     Hawk::ShowBoneyard() = false;
    //     Hawk::ScheduleSave();
#define LOCAL_RECORD(Type, Name) static Type& Name();
#define REMOTE_RECORD LOCAL_RECORD
#include "config/HawkSlots.inc"

    static HawkConnections& Connections();

    // Storage and remote values

    /// Loads the saved values. Until then the records hold their defaults, and nothing is saved.
    static void Initialize(RemoteFetch autoRemoteFetch);
    static bool Initialized();
    static void Save();
    /// Asks for one save, half a minute or more from the first request.
    static void ScheduleSave();
    /// Fetches the remote values again when the last attempt is old enough.
    static void OnApplicationResume();
    static bool IsFetching();
    /// Whether the last fetch succeeded.
    static bool UpdateSuccess();
    /// Whether remote values have been applied in this run.
    static bool RemoteConfigProcessed();
    /// Runs the action after each arrival of remote values. Actions are numbered from 1.
    static void RegisterAction(std::function<void()> action);
    static void UnRegisterAction(int id);
    static std::vector<BaseRecord*> GetLocalRecords();
    static std::vector<BaseRecord*> GetRemoteRecords();

    // Switches. The settings screen schedules their save.

    static void ToggleSoundEffects(bool isActive) { SoundEffects() = isActive; }
    static void ToggleBackgroundAudio(bool isActive) { BackgroundAudio() = isActive; }
    static void ToggleVibration(bool isActive) { Vibration() = isActive; }
    static void ToggleMatchingBones(bool isActive) { MatchingBones() = isActive; }
    static void ToggleScoringHints(bool isActive) { ScoringHints() = isActive; }
    static void ToggleActionHints(bool isActive) { ActionHints() = isActive; }
    static void ToggleShowBoneCount(bool isActive) { ShowBoneCount() = isActive; }
    static void ToggleChatDisabled(bool isActive) { ChatDisabled() = isActive; }
    static void ToggleHighlightSpinner(bool isActive);

    // Changes that are saved at once

    static void DisableAppRater();
    static void DisableAds();
    static void ToggleAds(bool isEnabled);
    static void SetLanguageCode(std::string code);
    static void SetEmail(std::string email);
    static void SetInvCode(std::string code);
    static void SetInvFailed(bool isFailed);
    static void RegisterDailyCollection();
    static void EnablePush();

    // Sessions and campaigns

    static void StartSession();
    static void OnRemoteConfigProcessed();
    static void OnAfterRemoteProcessed();
    /// Whether the player came through one of the configured attribution networks.
    static bool IsAdjustCampaign();
    static bool ValidateAdjustCampaign();
    static void SetAdjustNetwork(const std::string& network, const std::string& campaign);

    // Ads

    static bool CanShowAds();
    /// Also starts the counting windows afresh when they have run out.
    static bool CanShowInterstitial();
    /// Whether the pacing allows one after the next match.
    static bool WillBeAbleToShowInterstitial();
    static void OnIntSeen();
    static bool CanShowBanner();
    static bool CanShowColdStartAOAD();
    static bool CanShowBackgroundAOAD();

    // Prompts

    static bool CanShowAppRater();
    static bool CanShowSpecialAppRater();
    static bool CanShowPushRequest();

    // Matches

    static GameParams CreateParams(DominoMode dominoMode) { return {.DominoMode = dominoMode}; }
    static bool IsIntroMatch();
    /// Whether the next random online match is to be played by a simulated opponent.
    static bool IsFakerMatch();
    static int GetAIMaxScore(DominoMode mode);
    static bool HasSeenRules(DominoMode mode);
    static void RegisterSeenRules(DominoMode mode);

    // The prize wheel

    static void StartSpinner();
    /// The prizes in data/records.json, whatever the remote values say.
    static const std::vector<int>& ShippedPrizes();
    /// Ignores a sector that the wheel does not have.
    static void OnSpin(int index);
    /// 0 before the cycle's first spin, and negative once the cycle is over.
    static Ticks TimeToFreeSpin();

    // For the inspector

    static bool ForceHuman();
    static bool ToggleForceHuman();
    static bool ToggleForceCampaign();
    static void AdInspector();
    /// Starting throws when the port is taken.
    static void ToggleSyncServer(bool state);
    static bool SyncServerActive();
};

} // namespace Pipstone
