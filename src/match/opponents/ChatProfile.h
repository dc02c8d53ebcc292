#pragma once

#include "base/Task.h"
#include "base/Ticks.h"
#include "base/UDictionary.h"
#include "match/events/ChatTypes.h"
#include "match/rules/MatchTypes.h"

namespace Pipstone {

class Board;

/// How the match is going, as the computer sees it.
enum class MatchEvaluationState : std::int16_t {
    LosingHeavily = -2,
    Losing = -1,
    Tied = 0,
    Winning = 1,
    WinningHeavily = 2
};

/// How the computer may react to one thing. Chances are in percent.
struct ReactionData {
    static constexpr int OncePerRound = -1;

    /// The least time before the same message or projectile is sent again, or `OncePerRound`.
    int MinDelaySec = 30;
    int BaseChance = 100;
    int ThrowChance = 100;
    /// By how much the chance of a message falls while losing, and recovers while winning.
    int DeminishingReturnChance = 10;
    int MinChanceThreshold = 10;
    std::vector<ChatMessageType> Reactions;
    std::vector<ProjectileType> Projectiles;
    int CurrentChance = 100;

    void Describe(JsonArchive& json);
};

using ChatReactionDictionary = UDictionary<ChatMessageType, ReactionData>;
/// Keyed by the side that acted.
using ChatEventReactionDictionary = UDictionary<BoardPlayerType, ReactionData>;

/// The authored part of a `ChatProfile`.
struct ChatReactions {
    /// The least time between two reactions.
    int MinReactionSec = 60;
    UDictionary<MatchEvaluationState, ChatReactionDictionary> ReactionDictionary;
    ChatEventReactionDictionary OnDrawReaction;
    ChatEventReactionDictionary OnFivesScoredReaction;
    ChatEventReactionDictionary OnTurnSkipReaction;
    UDictionary<ProjectileType, ReactionData> OnProjectileReaction;

    /// Reads those that ship with the game.
    static ChatReactions Load();
    void Describe(JsonArchive& json);
};

/// Decides what the computer says and throws while it is shown as a person. It answers after a human pause, and falls
/// silent when the player does.
class ChatProfile {
public:
    /// Replaces the reactions that ship with the game.
    void SetReactions(ChatReactions reactions);

    /// Begins a round. `roundsScored` is 0 in the first of a match.
    void Initialize(const Board& board, int roundsScored);
    /// Forgets a reaction that has not been sent yet.
    void CancelReaction() { m_Tasks.CancelAll(); }

    void OnPlayerMoved(const Board& board, BoardPlayerType player);
    void OnChatMsgReceived(ChatMessageType message);
    void OnMainPlayerProjectile(ProjectileType projectile);
    void OnPlayerSkippedTurn(BoardPlayerType player);
    void OnPlayerFivesScored(BoardPlayerType player, int score);
    void OnPlayerDraw(BoardPlayerType player, int boneCount);

private:
    enum class ReactionKind { Message, Projectile };

    ReactionData* FindAnswer(ChatMessageType message);
    bool CanReact() const;
    void FinallyReact(ReactionData* rule, float weight = 1);
    Task<> Send(ReactionData* rule, ReactionKind kind);
    void AdjustChance(ReactionData& rule) const;

    ChatReactions m_Reactions = ChatReactions::Load();
    MatchEvaluationState m_CurrentEvaluation = MatchEvaluationState::Tied;
    int m_P1Bones = 0;
    int m_P2Bones = 0;
    /// All times are universal.
    Ticks m_LastReaction = 0;
    Ticks m_LastUserReaction = 0;
    OrderedMap<ChatMessageType, Ticks> m_SentMsgs;
    OrderedMap<ProjectileType, Ticks> m_SentProjectiles;
    TaskHandle m_Reaction;
    TaskScope m_Tasks;
};

} // namespace Pipstone
