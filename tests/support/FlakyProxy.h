#pragma once

#include "support/LoopbackListener.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>

namespace Pipstone {

/// Stands between the game and a server on loopback, and delays and cuts their connections.
class FlakyProxy {
public:
    /// `AnswerTo` lets the piece reach the server, and loses what comes back on its connection.
    enum class Cut { None, BeforeServer, BeforeGame, AnswerTo };

    explicit FlakyProxy(std::uint16_t serverPort) : m_ServerPort(serverPort) {}
    FlakyProxy(const FlakyProxy&) = delete;
    FlakyProxy& operator=(const FlakyProxy&) = delete;
    ~FlakyProxy() { Release(); }

    /// From now on every piece of traffic waits up to 2 ms, and with this chance is lost along with its connection.
    void Misbehave(unsigned seed, double cutChance);
    /// The next piece that goes this way, and holds that text, is lost along with its connection.
    void CutNext(Cut cut, std::string containing = {});
    int CutCount() const { return m_CutCount; }
    /// The answer to the next request that holds that text waits until `Release`, and then goes on as it came.
    void HoldAnswerTo(std::string containing);
    /// Whether an answer is waiting to be released.
    bool HoldsAnswer() const { return m_IsHolding; }
    void Release();

    /// The value for one of the game's addresses.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Listener.Port()); }

private:
    void Relay(int game);
    /// `answerLost` belongs to the connection: the next piece that the server sends on it is lost.
    bool Pass(int from, int to, Cut direction, bool& answerLost, bool& answerHeld);

    std::uint16_t m_ServerPort;
    std::mutex m_Mutex;
    std::mt19937 m_Random;
    double m_CutChance = 0;
    std::atomic<Cut> m_NextCut = Cut::None;
    std::string m_CutMark;
    std::atomic<int> m_CutCount = 0;
    std::string m_HoldMark;
    bool m_HoldsNext = false;
    std::atomic<bool> m_IsHolding = false;
    std::condition_variable m_Released;
    LoopbackListener m_Listener{[this](int game) { Relay(game); }};
};

} // namespace Pipstone
