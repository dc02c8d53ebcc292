#pragma once

#include "support/LoopbackListener.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Pipstone {

struct ScriptedReply {
    /// The server reads the request and then says nothing.
    static constexpr int Silence = 0;
    /// The server sends the body alone, as it is.
    static constexpr int Raw = -1;

    int Status = 200;
    std::string Body;
    /// Each ends in "\r\n".
    std::string Headers;
};

struct ReceivedRequest {
    std::string Method;
    std::string Path;
    std::string Query;
    /// With lower-case names.
    std::map<std::string, std::string> Headers;
    std::string Body;
};

/// An HTTP server on loopback that answers as the test tells it to, and remembers what it was asked.
class ScriptedHttpServer {
public:
    ScriptedHttpServer() { Start(); }

    /// The replies are given in turn, and the last one from then on. A path without any gets 404.
    void Script(const std::string& path, std::deque<ScriptedReply> replies);

    /// The requests since the last call, or only their paths.
    std::vector<ReceivedRequest> TakeRequests();
    std::vector<std::string> TakePaths();

    /// Refuses connections until `Start`, which uses the same port again.
    void Stop() { m_Listener.reset(); }
    void Start();

    /// The value for the game's "Server" setting.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

private:
    void Serve(int socket);
    ScriptedReply ReplyTo(ReceivedRequest request);

    std::mutex m_Mutex;
    std::map<std::string, std::deque<ScriptedReply>> m_Script;
    std::vector<ReceivedRequest> m_Requests;
    std::uint16_t m_Port = 0;
    std::optional<LoopbackListener> m_Listener;
};

} // namespace Pipstone
