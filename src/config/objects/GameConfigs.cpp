/*
 * Ties the match, bot, tutorial and player-profile settings to their JSON keys. Four of the
 * configs let BaseRemoteConfig describe its fields before adding their own; the other structs
 * describe only themselves. A new setting needs a line here as well as a member, or it stays out
 * of the JSON.
 */
#include "config/objects/GameConfigs.h"

namespace Pipstone {

void IntroConfig::Describe(JsonArchive& json)
{
    json.Field("Count", Count);
    json.Field("LobbyTimeoutSec", LobbyTimeoutSec);
    json.Field("PlayerDrawChance", PlayerDrawChance);
    json.Field("BotRandomChance", BotRandomChance);
}

void MatchConfig::Describe(JsonArchive& json)
{
    // Has to be called by name, since this Describe replaces the base's within the class.
    BaseRemoteConfig::Describe(json);
    json.Field("AIBlockScore", AIBlockScore);
    json.Field("AIDrawScore", AIDrawScore);
    json.Field("AIFivesScore", AIFivesScore);
    json.Field("FriendInviteReward", FriendInviteReward);
    json.Field("MatchCost", MatchCost);
    json.Field("NetworkTimeoutDelay", NetworkTimeoutDelay);
    json.Field("NetworkTimeoutMsgDelay", NetworkTimeoutMsgDelay);
    json.Field("RoundBackgroundTimeoutSec", RoundBackgroundTimeoutSec);
    json.Field("DragTimeoutSec", DragTimeoutSec);
    // IntroConfig uses the same key for a member of its own, so the two values are set separately.
    json.Field("LobbyTimeoutSec", LobbyTimeoutSec);
    json.Field("FakerStep", FakerStep);
    json.Field("FakerSeedDifficulty", FakerSeedDifficulty);
    json.Field("FakerRematchChance", FakerRematchChance);
    json.Field("OnWinMatchXpReward", OnWinMatchXpReward);
    json.Field("OnLossMatchXpReward", OnLossMatchXpReward);
    json.Field("ProjectileCost", ProjectileCost);
    json.Field("IntroMatch", IntroMatch);
}

void WaitRange::Describe(JsonArchive& json)
{
    // The keys are in lower case although the members are not; "X" would be a different key, since
    // JSON names are case-sensitive.
    json.Field("x", X);
    json.Field("y", Y);
}

void FBotSettings::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("DrawRange", DrawRange);
    json.Field("SingleMoveRange", SingleMoveRange);
    json.Field("MultiMoveRange", MultiMoveRange);
    json.Field("AgileModeMinP1Bones", AgileModeMinP1Bones);
    json.Field("AgileModeChance", AgileModeChance);
}

void TutorialConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("ShouldShow", ShouldShow);
    json.Field("MsgAutoCloseSec", MsgAutoCloseSec);
}

void WinProfileConfig::Describe(JsonArchive& json)
{
    // Part of this struct's own data, as no base is described here.
    json.Field("Version", Version);
    json.Field("MinRounds", MinRounds);
    json.Field("EvalRounds", EvalRounds);
    json.Field("MinPositiveEval", MinPositiveEval);
}

void UserProfilerConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("WinProfile", WinProfile);
}

} // namespace Pipstone
