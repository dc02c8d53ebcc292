#pragma once

#include "base/Ref.h"
#include "base/Vec2.h"
#include "framework/flux/FluxEvent.h"
#include "match/events/ChatTypes.h"
#include "match/rules/Bone.h"
#include "match/rules/RoundScore.h"

// A match is a conversation of these records between the table, the opponent's seat and the match store. The store
// passes each on to its observers unless it drops it; those marked "emitted" it makes itself, and no other store sees
// them.

namespace Pipstone {

class BoneHighlightRenderer;
class SceneObject;

// Deal, turn and move

/// Emitted after every deal, and when a saved round is restored.
struct GameInitEvent : IGameEvent {};

/// Emitted when the turn has passed.
struct GameOnStartTurn : IGameEvent {};

/// A bone leaves a hand for the table.
struct GameOnBeginMove : IGameEvent {
    Pipstone::Bone Bone;
    /// The end as it was before the move; nothing for the first bone of a round.
    std::optional<Pipstone::BoneEnding> BoneEnding;
    /// The fives that the move scores, filled in by the store.
    int Score = 0;
    BoardPlayerType PlayerType = BoardPlayerType::None;
};

/// The bone has landed.
struct GameOnFinishedMove : IGameEvent {};

/// The current player passes.
struct GameSkipMove : IGameEvent {};

/// Emitted just before the score joins the player's total.
struct GameOnFivesScored : IGameEvent {
    BoardPlayerType PlayerType = BoardPlayerType::None;
    int Score = 0;
};

/// The seat's choice, which the opponent's panel turns into a `GameOnBeginMove`.
struct GameAdvInformMove : IGameEvent {
    Pipstone::Bone Bone;
    std::optional<Pipstone::BoneEnding> BoneEnding;
};

struct GameAdvInformSkip : IGameEvent {};
struct GameAdvInformReady : IGameEvent {};
struct GameSpinnerSet : IGameEvent {};

/// Where the board view has put the bone of the current move, in board units and degrees.
struct GameReportBonePosition : IGameEvent {
    Vec2 Position;
    float Rotation = 0;
    float CameraSize = 0;
};

// Drawing from the boneyard

/// The local player is to draw into the hand slot `Container`.
struct GameDrawFromBoneyard : IGameEvent {
    Ref<SceneObject> Container;
    int BoneID = 0;
};

/// The seat's choice of a bone to draw.
struct GameAdvBeginDraw : IGameEvent {
    int BoneID = 0;
};

struct GameAdvDrawFromBoneyard : IGameEvent {
    Ref<SceneObject> Container;
    int BoneID = 0;
};

/// A bone starts its flight from the boneyard to either hand.
struct GameBeginDraw : IGameEvent {
    Pipstone::Bone Bone;
};

/// The flight is over, and the bone joins the current player's hand.
struct GameEndDraw : IGameEvent {
    BoardPlayerType PlayerType = BoardPlayerType::None;
    Pipstone::Bone Bone;
};

/// The opponent's drawn bone has arrived, so the seat may act again.
struct GameAdvEndDraw : IGameEvent {};

struct OnBoneyardOpened : IGameEvent {};
struct OnBoneyardClosed : IGameEvent {};

// The end of a round and of the match

/// Emitted when a round has been scored.
struct GameShowRoundResults : IGameEvent {
    RoundScore Score;
};

/// The round summary has closed. Observers hear the next deal or the end of the match instead.
struct GameClosedRoundResults : IGameEvent {};

/// Emitted when the match is over.
struct GameShowEndGameResults : IGameEvent {};

/// The local player leaves the match.
struct GameResigned : IGameEvent {};

/// Ends the match at once, as when a remote opponent has left.
struct GameForceEndGame : IGameEvent {
    bool Win = false;
};

/// From the developer console.
struct GameDebugOverrideEndGame : IGameEvent {
    bool Win = false;
};

/// From the developer console.
struct GameOverrideEndRound : IGameEvent {
    bool Win = false;
};

// Time-outs and the connection

/// The first tier makes a move for whoever is late; the second settles the match.
struct GameTurnOvertime : IGameEvent {
    bool Tier2 = false;
};

/// The opponent did not become ready in time.
struct GameAdvReadyOvertime : IGameEvent {};

/// The game has come back from too long a pause.
struct GameOnLocalTimeout : IGameEvent {};

/// The computer has silently taken a remote opponent's seat.
struct GameOnAdvBecameFaker : IGameEvent {};

/// Emitted when the network goes during an online match.
struct OnGameConnectionLost : IGameEvent {};

// Rematch and closing

struct GameCanRematch : IGameEvent {};
struct GameAdvCanRematch : IGameEvent {};
struct GameLocalRematchRequest : IGameEvent {};
struct GameAdvRematchRequest : IGameEvent {};

struct GameLocalRematchAnswer : IGameEvent {
    bool Accepted = false;
};

struct GameAdvRematchAnswer : IGameEvent {
    bool Accepted = false;
};

/// The results screen has closed the match for good.
struct OnGameClosedEvent : IGameEvent {};

// Chat, projectiles and the reveal

struct GameOnSendChatMsg : IGameEvent {
    ChatMessageType ChatMessage{};
};

struct GameAdvInformChat : IGameEvent {
    ChatMessageType ChatMessage{};
};

/// The player tried to chat or throw while chat is switched off.
struct GameOnSendChatDisabled : IGameEvent {};

struct GameOnMainPlayerThrowProjectile : IGameEvent, IValueEvent {
    ProjectileType Type{};
};

struct GameOnAdvThrowProjectile : IGameEvent, IValueEvent {
    ProjectileType Type{};
};

struct GameOnNotEnoughCoins : IGameEvent {};

/// Asks the opponent's panel to turn one bone face up.
struct GameAdvReveal : IGameEvent {};

struct GameAdvRevealResult : IGameEvent {
    bool Revealed = false;
};

/// The number of reveal uses has changed.
struct GameRevealUpdated : IGameEvent, IGlobalEvent {};

// The hand, the board and the game screen

struct GameOnMainPlayerBeginDrag : IGameEvent {};
struct GameOnMainPlayerEndDrag : IGameEvent {};

/// Asks the board view to mark the ends on which a bone can be laid.
struct GameHighlightBonesEvent : IGameEvent {
    std::vector<BoneEnding> BoneEndings;
    Pipstone::BoneDefinition BoneDefinition;
};

struct GameHighlightBonesResultEvent : IGameEvent {
    std::vector<Ref<BoneHighlightRenderer>> HighlightList;
};

/// A marker has been tapped.
struct GameHighlightSelectedEvent : IGameEvent {
    Pipstone::BoneEnding BoneEnding;
};

/// The game screen has lost or regained the focus.
struct GamePausedEvent : IGameEvent {
    bool IsPaused = false;
};

struct GameOnBackButtonPress : IGameEvent {};
struct OnGameOpen : IGameEvent {};
struct OnGameClose : IGameEvent {};

} // namespace Pipstone
