#pragma once

#include "server/net/FrameHandler.h"
#include "server/realtime/RealtimeTree.h"

namespace Pipstone {

class Matchmaker;
class SessionRoster;
class Tokens;

/// One game's connection to the realtime database: its user, its listeners and the protocol of docs/SERVER.md.
class RealtimeSession final : public IFrameHandler, private ITreeListener {
public:
    static constexpr std::size_t MaxListeners = 32;

    /// Greets the game.
    RealtimeSession(IFrameSink& sink, std::string_view host, const Tokens& tokens, RealtimeTree& tree,
                    Matchmaker& matchmaker, SessionRoster& roster);
    RealtimeSession(const RealtimeSession&) = delete;
    RealtimeSession& operator=(const RealtimeSession&) = delete;
    ~RealtimeSession() override;

    void OnFrame(std::string_view frame) override;
    bool IsSignedIn() const override { return !m_User.empty(); }

    /// When the game last sent a frame.
    Seconds LastHeard() const { return m_LastHeard; }
    /// Signs out and closes the connection.
    void End();

private:
    struct Command;
    /// The JSON text of an action's result; nothing when it is denied.
    using Outcome = std::optional<std::string>;

    void OnValue(const TreePath& path, std::string_view json) override;

    Outcome Perform(Command& command);
    Outcome SignIn(std::string_view token);
    Outcome Put(const TreePath& path, Json value);
    Outcome Get(const TreePath& path) const;
    Outcome Listen(const TreePath& path);
    void StopListening(const TreePath& path);
    /// Logs the first fault of the connection alone.
    void NoteFault(std::string_view fault);
    void SignOut();

    IFrameSink& m_Sink;
    const Tokens& m_Tokens;
    RealtimeTree& m_Tree;
    Matchmaker& m_Matchmaker;
    SessionRoster& m_Roster;
    std::string m_User;
    Seconds m_LastHeard = Clock::RealTime();
    std::vector<TreePath> m_Listened;
    bool m_HasNotedFault = false;
};

} // namespace Pipstone
