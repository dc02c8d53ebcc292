#pragma once

#include "base/Clock.h"
#include "server/net/FrameHandler.h"

namespace Pipstone {

class Router;
struct ServerReply;
struct ServerRequest;
struct ServerSettings;

/// Serves HTTP and the WebSocket at "/.ws" on one port. All handlers run on the thread that calls `Run`.
class WebServer {
public:
    WebServer(const ServerSettings& settings, const Router& router, FrameHandlerFactory makeFrameHandler);
    ~WebServer();

    /// Opens the port, or a free one for 0, and returns its address, such as "http://127.0.0.1:8470".
    std::string Listen(const std::string& address, std::uint16_t port);

    void Every(Seconds interval, std::function<void()> action);

    /// Runs the action on the network thread. Any thread.
    void Post(std::function<void()> action);

    /// Serves until SIGINT or SIGTERM.
    void Run();
    /// Waits for one thing to do, such as a posted action, and does it.
    void RunOne();

private:
    struct Network;

    std::unique_ptr<Network> m_Network;
};

/// Reads one HTTP request from the bytes that a connection would carry, as `WebServer` reads it, has `answer` answer
/// it, and gives the bytes that the connection would send back, if any. Only one request is read, and "/.ws" is routed
/// like any other path.
std::string AnswerWithoutNetwork(const ServerSettings& settings, std::string_view bytes,
                                 const std::string& callerAddress,
                                 const std::function<ServerReply(const ServerRequest&)>& answer);

} // namespace Pipstone
