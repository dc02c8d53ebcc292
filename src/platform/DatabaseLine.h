#pragma once

#include "base/Clock.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

class QWebSocket;

namespace Pipstone {

class PendingWork;

/// One connection to the realtime database. It frames the requests and collects what comes back.
class DatabaseLine {
public:
    /// The answer to a request, or a value at a path that is listened to.
    struct Arrival {
        /// 0 for a listened value.
        std::int64_t Request = 0;
        /// Why the request was refused; empty when it was not.
        std::string Error;
        std::string Path;
        /// JSON text. An absent value is the empty text.
        std::string Value;
    };

    /// Starts to connect.
    DatabaseLine();
    DatabaseLine(const DatabaseLine&) = delete;
    DatabaseLine& operator=(const DatabaseLine&) = delete;
    ~DatabaseLine();

    /// Whether the server has greeted.
    bool IsOpen() const { return m_IsOpen; }
    /// Whether the connection has ended, or has owed an answer for too long.
    bool IsLost() const;

    /// `body` is JSON text. Gives the number that the answer will carry.
    std::int64_t Send(std::string_view action, std::string_view body);
    /// Call it every frame, so that a quiet line is not taken for dead.
    void KeepAlive();

    /// The oldest arrival not yet taken.
    std::optional<Arrival> Take();

private:
    struct Expectation {
        Seconds Since;
        std::unique_ptr<PendingWork> Work;
    };

    void Expect(std::int64_t request);
    void Receive(const std::string& frame);
    void End();

    std::unique_ptr<QWebSocket> m_Socket;
    std::deque<Arrival> m_Arrivals;
    /// By request number. The greeting counts as the answer to request 0.
    std::map<std::int64_t, Expectation> m_Expected;
    std::int64_t m_LastRequest = 0;
    Seconds m_LastSent = Clock::RealTime();
    bool m_IsOpen = false;
    bool m_HasEnded = false;
};

} // namespace Pipstone
