#pragma once

#include "config/records/BaseRemoteConfig.h"

namespace Pipstone {

/// A new player's first matches, which are easier.
struct IntroConfig {
    int Count = 8;
    int LobbyTimeoutSec = 10;
    int PlayerDrawChance = 80;
    /// Percent of the moves that the opponent picks at random.
    int BotRandomChance = 50;

    void Describe(JsonArchive& json);
};

/// The scores, time-outs, costs and rewards of matches.
struct MatchConfig : BaseRemoteConfig {
    int AIBlockScore = 100;
    int AIDrawScore = 100;
    int AIFivesScore = 100;
    int FriendInviteReward = 500;
    /// The stake of a random online match.
    int MatchCost = 0;
    int NetworkTimeoutDelay = 10;
    int NetworkTimeoutMsgDelay = 10;
    int RoundBackgroundTimeoutSec = 30;
    /// 0 or less is no limit.
    int DragTimeoutSec = 5;
    int LobbyTimeoutSec = 15;
    /// Every this many matches, the lobby seats a simulated opponent without searching.
    int FakerStep = 3;
    int FakerSeedDifficulty = 2;
    int FakerRematchChance = 50;
    int OnWinMatchXpReward = 10;
    int OnLossMatchXpReward = 3;
    int ProjectileCost = 100;
    IntroConfig IntroMatch;

    void Describe(JsonArchive& json);
};

/// A wait in milliseconds, from `X` up to, but without, `Y`.
struct WaitRange {
    float X = 0;
    float Y = 0;

    void Describe(JsonArchive& json);
};

/// How the computer plays when it is shown as a person.
struct FBotSettings : BaseRemoteConfig {
    WaitRange DrawRange;
    WaitRange SingleMoveRange;
    WaitRange MultiMoveRange;
    /// With this few bones left to the player, it may play its worst move.
    int AgileModeMinP1Bones = 0;
    int AgileModeChance = 0;

    void Describe(JsonArchive& json);
};

/// The scripted first match.
struct TutorialConfig : BaseRemoteConfig {
    bool ShouldShow = false;
    int MsgAutoCloseSec = 0;

    void Describe(JsonArchive& json);
};

/// How many rounds it takes, and what share of them, to classify a player.
struct WinProfileConfig {
    int Version = 0;
    int MinRounds = 5;
    int EvalRounds = 30;
    int MinPositiveEval = 60;

    void Describe(JsonArchive& json);
};

/// The classification of players.
struct UserProfilerConfig : BaseRemoteConfig {
    WinProfileConfig WinProfile;

    void Describe(JsonArchive& json);
};

} // namespace Pipstone
