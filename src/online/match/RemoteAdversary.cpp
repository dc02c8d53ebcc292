/*
 * Seats the remote opponent in a match: it sends the local player's actions over the channel and
 * turns the opponent's messages into game events. Incoming turn commands are checked against the
 * local board first; one that does not fit goes to Fail, which reports the board to the other
 * device and ends the match here. m_Active marks a seat that is still playing, and once it is
 * cleared messages are neither sent nor handled. On this board the local player is Player1 and the
 * opponent Player2.
 */
#include "online/match/RemoteAdversary.h"

#include "base/EnumNames.h"
#include "base/Hash.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/flux/Dispatcher.h"
#include "match/store/DominoStore.h"
#include "platform/CrashReporter.h"

namespace Pipstone {
namespace {

// The channel stays open this long after a resignation or time-out, so that the last message can
// still get through. A failure report gets 2 s.
constexpr Seconds ResignGrace = 500ms;
constexpr Seconds FailureGrace = 2000ms;

/// "bone:bone of the end:value of the end".
struct WireMove {
    int BoneID = 0;
    int EndBoneID = 0;
    int EndValue = 0;

    // "12:5:3" means bone 12 placed at the end of bone 5 that shows 3. A wrong number of fields,
    // or one that is no number, gives nothing. A move without an end is sent as "12:0:0".
    static std::optional<WireMove> Parse(const std::string& payload)
    {
        const std::vector<std::string> fields = Split(payload, ':');
        if (fields.size() != 3 || !ParseNumber(fields[0]) || !ParseNumber(fields[1]) || !ParseNumber(fields[2])) {
            return std::nullopt;
        }
        return WireMove{*ParseNumber(fields[0]), *ParseNumber(fields[1]), *ParseNumber(fields[2])};
    }

    std::string Text() const { return fmt::format("{0}:{1}:{2}", BoneID, EndBoneID, EndValue); }
};

bool Holds(const std::vector<Bone>& bones, Bone bone)
{
    return std::ranges::find(bones, bone) != bones.end();
}

/// Nothing for a code that this game does not know, and while chat is switched off.
template <class Code>
std::optional<Code> ChatCode(const std::string& payload)
{
    return Hawk::ChatDisabled() ? std::nullopt : EnumFromNumber<Code>(ParseNumber(payload).value_or(-1));
}

} // namespace

void RemoteState::Describe(JsonArchive& json)
{
    // Fail writes this state on one device and OnPeerFailed reads it on the other, so a renamed
    // field has to be known to both.
    json.Field("State", State);
    json.Field("Move", Move);
    json.Field("Bones", Bones);
    json.Field("AdvType", AdvType);
    json.Field("Reverse", Reverse);
    json.Field("CurrentPlayer", CurrentPlayer);
}

RemoteAdversary::RemoteAdversary(std::function<void()> onPlayerExit) : m_OnPlayerExit(std::move(onPlayerExit))
{
    m_Communicator->RegisterOnReceiverCallback(IfAlive(this, &RemoteAdversary::OnClientMessageReceived));
}

RemoteAdversary::~RemoteAdversary()
{
    // The communicator is shared. If it has moved on to another connection, its receiver belongs
    // to someone else and must stay.
    if (Channel()) {
        Channel()->UnRegisterOnReceiverCallback();
    }
}

void RemoteAdversary::OnMainPlayerMove(Bone bone, const std::optional<BoneEnding>& boneEnding)
{
    CrashReporter::SetCustomKey("AdvSendMove", bone.ToString());
    WireMove move{.BoneID = bone.ID()};
    if (boneEnding) {
        CrashReporter::SetCustomKey("AdvSendEnd", boneEnding->ToString());
        move.EndBoneID = boneEnding->Bone.ID();
        move.EndValue = boneEnding->Value;
    }
    if (!m_PreviousMove.empty()) {
        CrashReporter::SetCustomKey("AdvPrevMoveStr", m_PreviousMove);
    }
    // After the exchange m_PreviousMove holds the new text, which is what gets sent. The same move
    // reported twice in a row goes out once.
    if (std::exchange(m_PreviousMove, move.Text()) != move.Text()) {
        CrashReporter::SetCustomKey("AdvSendMoveStr", m_PreviousMove);
        Send(MatchOperation::OnPlayerMove, m_PreviousMove);
    }
}

void RemoteAdversary::OnMainPlayerAnswerRematch(bool accepted)
{
    Send(accepted ? MatchOperation::OnRematchAccepted : MatchOperation::OnRematchRefused);
}

void RemoteAdversary::OnMainPlayerSendChatMessage(ChatMessageType chatMessage)
{
    Send(MatchOperation::OnChatMessage, std::to_string(static_cast<int>(chatMessage)));
}

void RemoteAdversary::OnMainPlayerThrowProjectile(ProjectileType projectileType)
{
    Send(MatchOperation::OnProjectileThrown, std::to_string(static_cast<int>(projectileType)));
}

void RemoteAdversary::OnMainPlayerResign()
{
    Leave(MatchOperation::OnGameResign, {}, ResignGrace);
}

void RemoteAdversary::CloseForTimeOut()
{
    Leave(MatchOperation::OnGameFinished, {}, ResignGrace);
}

void RemoteAdversary::Close()
{
    // A seat that has left already must not cut its last message off.
    if (std::exchange(m_Active, false) && Channel()) {
        Channel()->Close();
    }
}

FirebaseCommunicator* RemoteAdversary::Channel() const
{
    // Gives null once the communicator serves a connection other than the one this seat was made
    // for, so that an old seat cannot write into or close a newer match.
    return m_Communicator && m_Communicator->ConnectionID() == m_ConnectionID ? m_Communicator.Get() : nullptr;
}

void RemoteAdversary::Send(MatchOperation operation, std::string payload) const
{
    if (m_Active && Channel()) {
        Channel()->SendMessage({.Operation = operation, .Payload = std::move(payload)});
    }
}

void RemoteAdversary::Leave(MatchOperation operation, std::string payload, Seconds grace)
{
    // Must come before m_Active is cleared, because Send drops messages from a seat that is no
    // longer active. For the same reason a second call sends nothing.
    Send(operation, std::move(payload));
    if (std::exchange(m_Active, false) && Channel()) {
        Channel()->CloseAfter(grace);
    }
}

void RemoteAdversary::OnClientMessageReceived(const MatchMessage& message)
{
    using enum MatchOperation;
    if (!m_Active) {
        return;
    }
    switch (message.Operation) {
    case OnPlayerReady:
        return Dispatcher::Dispatch(GameAdvInformReady{});
    case OnPlayerMove:
    case OnPlayerDraw:
    case OnPlayerSkip:
        return OnTurnCommand(message);
    case OnCanRematch:
        return Dispatcher::Dispatch(GameAdvCanRematch{});
    case OnRematchRequest:
        return Dispatcher::Dispatch(GameAdvRematchRequest{});
    case OnRematchAccepted:
    case OnRematchRefused:
        return Dispatcher::Dispatch(GameAdvRematchAnswer{.Accepted = message.Operation == OnRematchAccepted});
    case OnGameFailed:
        // The report is logged before OnPlayerExit, whose callback may bring the match to an end.
        OnPeerFailed(message.Payload);
        return OnPlayerExit();
    case OnGameResign:
        return OnPlayerExit();
    case OnGameFinished:
        // The other device has stopped waiting for this one, which it could not reach in time.
        return Dispatcher::QueueEvent(GameOnLocalTimeout{});
    case OnChatMessage:
        if (const auto chat = ChatCode<ChatMessageType>(message.Payload)) {
            Dispatcher::QueueEvent(GameAdvInformChat{.ChatMessage = *chat});
        }
        return;
    case OnProjectileThrown:
        if (const auto projectile = ChatCode<ProjectileType>(message.Payload)) {
            Dispatcher::QueueEvent(GameOnAdvThrowProjectile{.Type = *projectile});
        }
        return;
    default:
        return;
    }
}

void RemoteAdversary::OnTurnCommand(const MatchMessage& message)
{
    // A command out of turn is dropped without a failure. This happens before OnMove remembers the
    // payload, so the same move still counts if it comes again during the opponent's turn.
    if (!GetBoard().IsTurnOf(BoardPlayerType::Player2)) {
        return;
    }
    if (message.Operation == MatchOperation::OnPlayerMove) {
        OnMove(message.Payload);
    } else if (message.Operation == MatchOperation::OnPlayerSkip) {
        OnSkip();
    } else if (const std::optional<int> boneID = ParseNumber(message.Payload)) {
        OnDraw(*boneID);
    }
}

void RemoteAdversary::OnMove(const std::string& payload)
{
    // A repeated payload is ignored, as the bone has already left the opponent's hand and the
    // check below would take the repeat for a failure.
    if (std::exchange(m_LastReceivedMove, payload) == payload) {
        return;
    }
    const std::optional<WireMove> move = WireMove::Parse(payload);
    if (!move) {
        return Fail("Empty movement command", std::nullopt);
    }
    const Board& board = GetBoard();
    const std::optional<Bone> bone = Bone::FromID(move->BoneID);
    // A bone just drawn may still lie in the boneyard when the move that plays it arrives, so the
    // latest draw counts as held. Comparing with m_Draws first also ensures that bone has a value
    // before it is dereferenced.
    const bool isBeingDrawn = !m_Draws.empty() && bone == m_Draws.back() && Holds(board.Boneyard(), *bone);
    if (!bone || (!board.Player2().Holds(*bone) && !isBeingDrawn)) {
        return Fail("Player does not possess selected bone", move->Text());
    }
    // On an empty board there is nothing to connect to, so the end named in the message is not
    // looked at.
    if (board.BoneEndings().empty()) {
        return Dispatcher::Dispatch(GameAdvInformMove{.Bone = *bone});
    }
    const auto ending = std::ranges::find_if(board.BoneEndings(), [&](const BoneEnding& end) {
        // The end must match in both bone and value, and the played bone must fit it. The ending
        // from the local board is passed on, not one built from the message.
        return end.Bone.ID() == move->EndBoneID && end.Value == move->EndValue && bone->CanConnect(end.Value);
    });
    if (ending == board.BoneEndings().end()) {
        return Fail("No valid bone ending found", move->Text());
    }
    Dispatcher::Dispatch(GameAdvInformMove{.Bone = *bone, .BoneEnding = *ending});
}

void RemoteAdversary::OnDraw(int boneID)
{
    const Board& board = GetBoard();
    // With nothing left to draw, the command counts as a pass.
    if (board.Boneyard().empty()) {
        return OnSkip();
    }
    const std::optional<Bone> bone = Bone::FromID(boneID);
    // A bone in m_Draws may still be in the boneyard while its draw is under way, so the second
    // look keeps it from being drawn twice. Block mode allows no drawing at all.
    if (!bone || !Holds(board.Boneyard(), *bone) || Holds(m_Draws, *bone) || board.DominoMode() == DominoMode::Block) {
        return Fail("Player cannot draw selected bone", std::to_string(boneID));
    }
    m_Draws.push_back(*bone);
    Log::Info("OnDraw: {0} => {1}", boneID, bone->ToString());
    Dispatcher::Dispatch(GameAdvBeginDraw{.BoneID = boneID});
}

void RemoteAdversary::OnSkip()
{
    // Passing again and again with the only move that is left would never end the round, so that turn runs out instead.
    const Board& board = GetBoard();
    const bool holdsUpTheRound = board.Boneyard().empty() && !board.HasValidMoves(board.Player1().BoneList()) &&
                                 board.HasValidMoves(board.Player2().BoneList());
    // The exchange runs just when the round is held up. The first such pass finds false and goes
    // through; the next finds true and nothing is dispatched. Other passes leave the flag
    // untouched.
    if (!holdsUpTheRound || !std::exchange(m_HasHeldUpTheRound, true)) {
        Dispatcher::Dispatch(GameAdvInformSkip{});
    }
}

void RemoteAdversary::OnPeerFailed(const std::string& payload) const
{
    if (DominoStore::InstanceExists()) {
        DominoStore::Instance()->LogState();
    }
    // Without a readable state the keys are skipped, but the exception below is still logged.
    // "Other Bones" is the sender's own hand, and "MyBones" is ours.
    if (const auto state = TryFromJson<RemoteState>(FromBase64(payload).value_or(""))) {
        CrashReporter::SetCustomKey("Failed Move", state->Move);
        CrashReporter::SetCustomKey("Other State", state->State);
        CrashReporter::SetCustomKey("Other Bones", state->Bones);
        CrashReporter::SetCustomKey("Other AType", std::to_string(state->AdvType));
        CrashReporter::SetCustomKey("Other Reverse", std::string(BoolText(state->Reverse)));
        CrashReporter::SetCustomKey("Other CurrentPlayer", std::to_string(state->CurrentPlayer));
        CrashReporter::SetCustomKey("MyBones", GetBoard().Player1().LogBones());
    }
    CrashReporter::LogException("[RemoteAdversary] My last command made the other player fail");
}

void RemoteAdversary::OnPlayerExit()
{
    Log::Info("[Remote] OnPlayerExit");
    Close();
    // The callback is moved out before it runs, so it stays whole even if it destroys this seat.
    // Close has cleared m_Active by now, so no later message can bring control back here.
    std::exchange(m_OnPlayerExit, nullptr)();
}

void RemoteAdversary::Fail(std::string_view reason, const std::optional<std::string>& move)
{
    std::string report;
    // Without a move, as when the payload could not be parsed, the report stays empty and no board
    // state is attached.
    if (move) {
        const Board& board = GetBoard();
        const RemoteState state{.State = board.LogBoardActions(),
                                .Move = *move,
                                .Bones = board.Player1().LogBones(),
                                .AdvType = static_cast<int>(EAdvType::Remote),
                                .Reverse = board.ReversePlayers(),
                                .CurrentPlayer = static_cast<int>(board.CurrentPlayer().PlayerType())};
        // The keys are set before the exception is logged, so that its report carries them.
        CrashReporter::SetCustomKey("Board State", state.State);
        CrashReporter::SetCustomKey("Move", state.Move);
        CrashReporter::SetCustomKey("Reverse", std::string(BoolText(state.Reverse)));
        CrashReporter::SetCustomKey("CurrentPlayer", std::to_string(state.CurrentPlayer));
        report = ToBase64(ToJson(state));
    }
    CrashReporter::LogException(reason);
    // Clears m_Active before the callback runs, while the channel stays open for 2 s to deliver
    // the report.
    Leave(MatchOperation::OnGameFailed, std::move(report), FailureGrace);
    std::exchange(m_OnPlayerExit, nullptr)();
}

} // namespace Pipstone
