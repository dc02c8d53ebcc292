#pragma once

#include "drive/HeldElsewhere.h"
#include "support/LoopbackListener.h"
#include "support/TemporaryFolder.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>

namespace Pipstone {

/// Stands between the game and a server on loopback, and delays, holds and cuts their connections.
class FlakyProxy {
public:
    /// `AnswerTo` lets the piece reach the server, and loses what comes back on its connection.
    enum class Cut { None, BeforeServer, BeforeGame, AnswerTo };

    explicit FlakyProxy(std::uint16_t serverPort) : m_ServerPort(serverPort) {}
    FlakyProxy(const FlakyProxy&) = delete;
    FlakyProxy& operator=(const FlakyProxy&) = delete;
    /// Lets every held piece go, and holds none from then on.
    ~FlakyProxy();

    /// From now on every piece of traffic waits up to 2 ms, and with this chance is lost along with its connection.
    void Misbehave(unsigned seed, double cutChance);
    /// The next pieces that go this way, and hold that text, are lost along with their connections: one, or as many as
    /// `times` says.
    void CutNext(Cut cut, std::string containing = {}, int times = 1);
    int CutCount() const { return m_CutCount; }
    /// The next piece that goes this way, and holds that text, waits until it is released, and its connection with it.
    /// One hold waits for its piece at a time; a new one replaces it.
    void HoldNext(Cut cut, std::string containing = {});
    /// The next piece that goes to the server and holds that text reaches it with what follows the text spoiled, as a
    /// token that the server no longer takes.
    void SpoilNext(std::string after);
    /// How many pieces have been spoiled.
    int SpoilCount() const { return m_SpoilCount; }
    /// The pieces that wait now.
    int Held() const;
    /// Lets that many of the waiting pieces go on, the longest held first.
    void Release(int count = 1);
    /// A file that counts the pieces held from now on, for a driven game to follow with `--held-on-purpose`, so that
    /// its stepped clock pays no real time for them. A game in this process needs none: the proxy marks them there.
    std::string HeldFile();

    /// The value for one of the game's addresses.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Listener.Port()); }

private:
    void Relay(int game);
    /// What is to happen to the next piece that the server sends on a connection.
    struct Answer {
        bool IsLost = false;
        bool IsHeld = false;
    };

    bool Pass(int from, int to, Cut direction, Answer& answer);
    /// True when a cut or a hold of that kind and text is due now, which it then uses up.
    static bool Meets(Cut cut, std::atomic<Cut>& next, const std::string& mark, const std::string& bytes);
    /// Whether a cut of that kind is due for the piece. Uses one up.
    bool CutsNow(Cut cut, const std::string& bytes);

    std::uint16_t m_ServerPort;
    mutable std::mutex m_Mutex;
    std::mt19937 m_Random;
    double m_CutChance = 0;
    std::atomic<Cut> m_NextCut = Cut::None;
    std::string m_CutMark;
    int m_CutsLeft = 0;
    std::atomic<int> m_CutCount = 0;
    std::string m_SpoilMark;
    std::atomic<int> m_SpoilCount = 0;
    std::atomic<Cut> m_NextHold = Cut::None;
    std::string m_HoldMark;
    std::condition_variable m_Releases;
    /// Pieces are numbered as they are held, and those below `m_Released` go on.
    int m_HeldSoFar = 0;
    int m_Released = 0;
    TemporaryFolder m_Folder;
    std::optional<HeldElsewhere> m_HeldElsewhere;
    LoopbackListener m_Listener{[this](int game) { Relay(game); }};
};

} // namespace Pipstone
