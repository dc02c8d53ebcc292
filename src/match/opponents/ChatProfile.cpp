/*
 * Decides whether and how the computer reacts to what happens in a match. The handlers look up a
 * rule and give it to `FinallyReact`, which checks the common limits, rolls the chances and starts
 * `Send`. That waits, picks a message or projectile, queues its event and adjusts the rule. Rules
 * therefore carry state between reactions, and `Initialize` has to run for each round.
 */
#include "match/opponents/ChatProfile.h"

#include "base/Folders.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "framework/flux/Dispatcher.h"
#include "match/events/GameEvents.h"
#include "match/rules/Board.h"

namespace Pipstone {

namespace {

using enum MatchEvaluationState;

constexpr int HeavyLead = 10;
constexpr int RemarkableScore = 10;
constexpr int RemarkableDraw = 3;
constexpr float RemarkableWeight = 1.15F;
/// The computer grows quieter while the player says nothing, and is silent after this long.
constexpr double SecondsToSilence = 180;

double SecondsSince(Ticks time)
{
    return static_cast<double>(Clock::UtcTicks() - time) / TicksPerSecond;
}

// A rule without messages counts as no rule, so callers need only one test for both cases.
ReactionData* WithReactions(ReactionData* rule)
{
    return rule && !rule->Reactions.empty() ? rule : nullptr;
}

/// Picks one of the choices, and gives it unless it was sent too recently.
template <class Choice>
std::optional<Choice> PickFresh(const std::vector<Choice>& choices, OrderedMap<Choice, Ticks>& sent, int minDelaySec)
{
    if (choices.empty()) {
        return std::nullopt;
    }
    const Choice choice = Random::Pick(choices);
    const Ticks* lastSent = sent.Find(choice);
    // A refused pick is not replaced by another choice. With a delay of 30, one sent 20 seconds
    // ago is refused and one sent 30 seconds ago is given. `OncePerRound` holds until `Initialize`
    // clears the record.
    if (lastSent && (minDelaySec == ReactionData::OncePerRound || SecondsSince(*lastSent) < minDelaySec)) {
        return std::nullopt;
    }
    sent[choice] = Clock::UtcTicks();
    return choice;
}

} // namespace

void ReactionData::Describe(JsonArchive& json)
{
    json.Field("MinDelaySec", MinDelaySec);
    json.Field("BaseChance", BaseChance);
    json.Field("ThrowChance", ThrowChance);
    json.Field("DeminishingReturnChance", DeminishingReturnChance);
    json.Field("MinChanceThreshold", MinChanceThreshold);
    json.Field("Reactions", Reactions);
    json.Field("Projectiles", Projectiles);
    json.Field("CurrentChance", CurrentChance);
}

ChatReactions ChatReactions::Load()
{
    return ReadJsonAsset<ChatReactions>("data/chat-profile.json");
}

void ChatReactions::Describe(JsonArchive& json)
{
    json.Field("_MinReactionSec", MinReactionSec);
    json.Field("_ReactionDictionary", ReactionDictionary);
    json.Field("_OnDrawReaction", OnDrawReaction);
    json.Field("_OnFivesScoredReaction", OnFivesScoredReaction);
    json.Field("_OnTurnSkipReaction", OnTurnSkipReaction);
    json.Field("_OnProjectileReaction", OnProjectileReaction);
}

void ChatProfile::SetReactions(ChatReactions reactions)
{
    // A waiting `Send` holds a pointer into the old rules, so it must be stopped before they are
    // replaced.
    CancelReaction();
    m_Reactions = std::move(reactions);
}

void ChatProfile::Initialize(const Board& board, int roundsScored)
{
    m_CurrentEvaluation = Tied;
    // Until both have moved, the lead in points stands in for the lead in bones.
    m_P1Bones = board.Player1().TotalScore();
    m_P2Bones = board.Player2().TotalScore();
    m_SentMsgs.Clear();
    m_SentProjectiles.Clear();
    m_Reaction = {};
    // Only the first round starts these clocks. Later rounds keep them, so a player's silence goes
    // on counting across deals, and 0 lets the first reaction pass the minimum gap.
    if (roundsScored == 0) {
        m_LastReaction = 0;
        m_LastUserReaction = Clock::UtcTicks();
    }
    for (auto& [evaluation, answers] : m_Reactions.ReactionDictionary) {
        for (auto& [message, rule] : answers) {
            rule.CurrentChance = rule.BaseChance;
        }
    }
}

void ChatProfile::OnPlayerMoved(const Board& board, BoardPlayerType player)
{
    int& count = player == BoardPlayerType::Player1 ? m_P1Bones : m_P2Bones;
    count = static_cast<int>(board.PlayerOf(player).BoneList().size());
    // Bones of 12 against 1 give 11 and `WinningHeavily`, and 1 against 12 gives `LosingHeavily`.
    // At 11 against 1 the lead is 10, which still counts as `Tied`.
    const int lead = m_P1Bones - m_P2Bones;
    if (std::abs(lead) <= HeavyLead) {
        m_CurrentEvaluation = Tied;
    } else {
        m_CurrentEvaluation = lead > 0 ? WinningHeavily : LosingHeavily;
    }
}

void ChatProfile::OnChatMsgReceived(ChatMessageType message)
{
    // Set before the reaction is considered, so that the message itself ends the silence that
    // `CanReact` measures.
    m_LastUserReaction = Clock::UtcTicks();
    FinallyReact(FindAnswer(message));
}

void ChatProfile::OnMainPlayerProjectile(ProjectileType projectile)
{
    m_LastUserReaction = Clock::UtcTicks();
    FinallyReact(m_Reactions.OnProjectileReaction.Find(projectile));
}

void ChatProfile::OnPlayerSkippedTurn(BoardPlayerType player)
{
    FinallyReact(m_Reactions.OnTurnSkipReaction.Find(player));
}

void ChatProfile::OnPlayerFivesScored(BoardPlayerType player, int score)
{
    // The limit is exclusive: a score of 10 keeps the weight 1, while 15 lifts a chance of 40 to
    // about 46.
    FinallyReact(m_Reactions.OnFivesScoredReaction.Find(player), score > RemarkableScore ? RemarkableWeight : 1);
}

void ChatProfile::OnPlayerDraw(BoardPlayerType player, int boneCount)
{
    FinallyReact(m_Reactions.OnDrawReaction.Find(player), boneCount > RemarkableDraw ? RemarkableWeight : 1);
}

ReactionData* ChatProfile::FindAnswer(ChatMessageType message)
{
    // Halving drops the fraction, so 2 becomes 1 and 1 becomes 0. The search goes on past an
    // evaluation that has no usable rule for the message, and ends at `Tied`.
    const auto milder = static_cast<MatchEvaluationState>(static_cast<int>(m_CurrentEvaluation) / 2);
    for (const MatchEvaluationState evaluation : {m_CurrentEvaluation, milder, Tied}) {
        ChatReactionDictionary* answers = m_Reactions.ReactionDictionary.Find(evaluation);
        if (ReactionData* rule = answers ? WithReactions(answers->Find(message)) : nullptr) {
            return rule;
        }
    }
    return nullptr;
}

bool ChatProfile::CanReact() const
{
    // After 90 seconds of silence about half the attempts pass the first test. A reaction still
    // waiting to be sent blocks any other, which is dropped and not queued.
    return !Hawk::ChatDisabled() && Random::Value() >= SecondsSince(m_LastUserReaction) / SecondsToSilence &&
           !m_Reaction.IsRunning() && SecondsSince(m_LastReaction) > m_Reactions.MinReactionSec;
}

void ChatProfile::FinallyReact(ReactionData* rule, float weight)
{
    if (!WithReactions(rule) || !CanReact()) {
        return;
    }
    const auto roll = [weight](int chance) {
        // The comparison is strict, so a chance of 0 never succeeds.
        return static_cast<float>(chance) * weight > static_cast<float>(Random::Range(0, 100));
    };
    if (roll(rule->CurrentChance)) {
        m_Reaction = m_Tasks.Run(Send(rule, ReactionKind::Message));
    } else if (roll(rule->ThrowChance)) {
        m_Reaction = m_Tasks.Run(Send(rule, ReactionKind::Projectile));
    }
}

Task<> ChatProfile::Send(ReactionData* rule, ReactionKind kind)
{
    co_await Delay(Seconds(Random::Range(3.0F, 6.0F)));
    // Counted from the end of the pause, and even if the pick turns out too recent and nothing is
    // sent.
    m_LastReaction = Clock::UtcTicks();
    if (kind == ReactionKind::Message) {
        if (const auto message = PickFresh(rule->Reactions, m_SentMsgs, rule->MinDelaySec)) {
            Dispatcher::QueueEvent(GameAdvInformChat{.ChatMessage = *message});
        }
    } else if (const auto projectile = PickFresh(rule->Projectiles, m_SentProjectiles, rule->MinDelaySec)) {
        Dispatcher::QueueEvent(GameOnAdvThrowProjectile{.Type = *projectile});
    }
    AdjustChance(*rule);
}

// With a base of 60, a step of 15 and a threshold of 40, the chance falls from 60 to 45 and then
// 40, and climbs back to 55 and 60. While `Tied` it stays as it is.
void ChatProfile::AdjustChance(ReactionData& rule) const
{
    if (m_CurrentEvaluation < Tied) {
        rule.CurrentChance = std::max(rule.MinChanceThreshold, rule.CurrentChance - rule.DeminishingReturnChance);
    } else if (m_CurrentEvaluation > Tied) {
        rule.CurrentChance = std::min(rule.BaseChance, rule.CurrentChance + rule.DeminishingReturnChance);
    }
}

} // namespace Pipstone
