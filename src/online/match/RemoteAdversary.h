#pragma once

#include "match/opponents/BaseAdversary.h"
#include "online/match/FirebaseCommunicator.h"

namespace Pipstone {

class JsonArchive;

/// How the board stood on the device that could not apply a command.
struct RemoteState {
    std::string State;
    std::string Move;
    std::string Bones;
    int AdvType = 0;
    bool Reverse = false;
    int CurrentPlayer = 0;

    void Describe(JsonArchive& json);
};

/// The seat of the person on the other device. It sends what the local player does, and checks what comes back against
/// the board: a command that cannot be applied ends the match on both devices.
class RemoteAdversary final : public BaseAdversary {
public:
    /// Becomes the receiver of the open channel. `onPlayerExit` runs once, when the peer leaves or the match fails.
    explicit RemoteAdversary(std::function<void()> onPlayerExit);
    /// Leaves the channel open for the next round's seat.
    ~RemoteAdversary() override;

    void SetReady() override { Send(MatchOperation::OnPlayerReady); }
    void OnMainPlayerMove(Bone bone, const std::optional<BoneEnding>& boneEnding) override;
    void OnMainPlayerDraw(int boneID) override { Send(MatchOperation::OnPlayerDraw, std::to_string(boneID)); }
    void OnMainPlayerSkip() override { Send(MatchOperation::OnPlayerSkip); }
    void OnMainPlayerRequestRematch() override { Send(MatchOperation::OnRematchRequest); }
    void OnMainPlayerAnswerRematch(bool accepted) override;
    void OnMainPlayerSendChatMessage(ChatMessageType chatMessage) override;
    void OnMainPlayerCanRematch() override { Send(MatchOperation::OnCanRematch); }
    void OnMainPlayerThrowProjectile(ProjectileType projectileType) override;
    void OnMainPlayerResign() override;
    void Close() override;
    void CloseForTimeOut() override;

private:
    /// Null once the connection that this seat was made for has ended.
    FirebaseCommunicator* Channel() const;
    void Send(MatchOperation operation, std::string payload = {}) const;
    /// Sends a last message, and closes the channel when it has had time to leave.
    void Leave(MatchOperation operation, std::string payload, Seconds grace);

    void OnClientMessageReceived(const MatchMessage& message);
    void OnTurnCommand(const MatchMessage& message);
    void OnMove(const std::string& payload);
    void OnDraw(int boneID);
    void OnSkip();
    void OnPeerFailed(const std::string& payload) const;
    void OnPlayerExit();
    /// `move` is the command that failed; without one no state is sent.
    void Fail(std::string_view reason, const std::optional<std::string>& move);

    Ref<FirebaseCommunicator> m_Communicator = &FirebaseCommunicator::Instance();
    int m_ConnectionID = m_Communicator->ConnectionID();
    std::function<void()> m_OnPlayerExit;
    /// The draws that the peer has announced in this round. The table may still be carrying out the last ones.
    std::vector<Bone> m_Draws;
    std::string m_PreviousMove;
    std::optional<std::string> m_LastReceivedMove;
    bool m_Active = true;
    bool m_HasHeldUpTheRound = false;
};

} // namespace Pipstone
