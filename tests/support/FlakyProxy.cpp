#include "support/FlakyProxy.h"

#include "server/harness/WireClient.h"

#include <poll.h>

#include <array>
#include <optional>
#include <system_error>
#include <utility>

namespace Pipstone {

void FlakyProxy::Misbehave(unsigned seed, double cutChance)
{
    const std::scoped_lock lock(m_Mutex);
    m_Random.seed(seed);
    m_CutChance = cutChance;
}

void FlakyProxy::CutNext(Cut cut, std::string containing)
{
    const std::scoped_lock lock(m_Mutex);
    m_CutMark = std::move(containing);
    m_NextCut = cut;
}

void FlakyProxy::HoldAnswerTo(std::string containing)
{
    const std::scoped_lock lock(m_Mutex);
    m_HoldMark = std::move(containing);
    m_HoldsNext = true;
}

void FlakyProxy::Release()
{
    {
        const std::scoped_lock lock(m_Mutex);
        m_HoldsNext = false;
        m_IsHolding = false;
    }
    m_Released.notify_all();
}

void FlakyProxy::Relay(int game)
{
    // A server that cannot be reached, such as one that a test has killed, ends the game's connection as a network
    // would. Thrown on this thread, it would end the whole test program.
    std::optional<WireClient> reached;
    try {
        reached.emplace(m_ServerPort);
    } catch (const std::system_error&) {
        return;
    }
    const WireClient& server = *reached;
    bool answerLost = false;
    bool answerHeld = false;
    std::array<pollfd, 2> ends{{{.fd = game, .events = POLLIN}, {.fd = server.Descriptor(), .events = POLLIN}}};
    while (poll(ends.data(), ends.size(), -1) > 0) {
        if ((ends[0].revents != 0 && !Pass(game, server.Descriptor(), Cut::BeforeServer, answerLost, answerHeld)) ||
            (ends[1].revents != 0 && !Pass(server.Descriptor(), game, Cut::BeforeGame, answerLost, answerHeld))) {
            return;
        }
    }
}

bool FlakyProxy::Pass(int from, int to, Cut direction, bool& answerLost, bool& answerHeld)
{
    const std::string bytes = ReceiveSome(from);
    if (bytes.empty()) {
        return false;
    }
    bool isCut = false;
    std::chrono::microseconds delay{};
    {
        std::unique_lock lock(m_Mutex);
        const bool isMarked = bytes.find(m_CutMark) != std::string::npos;
        if (direction == Cut::BeforeServer && m_HoldsNext && bytes.find(m_HoldMark) != std::string::npos) {
            m_HoldsNext = false;
            answerHeld = true;
        } else if (direction == Cut::BeforeGame && std::exchange(answerHeld, false)) {
            m_IsHolding = true;
            m_Released.wait(lock, [this] { return !m_IsHolding; });
        }
        if (direction == Cut::BeforeServer) {
            Cut answerTo = Cut::AnswerTo;
            answerLost = answerLost || (isMarked && m_NextCut.compare_exchange_strong(answerTo, Cut::None));
        } else {
            isCut = std::exchange(answerLost, false);
        }
        isCut = isCut || (isMarked && m_NextCut.compare_exchange_strong(direction, Cut::None));
        if (m_CutChance > 0) {
            isCut = isCut || std::bernoulli_distribution(m_CutChance)(m_Random);
            delay = std::chrono::microseconds(m_Random() % 2000);
        }
    }
    std::this_thread::sleep_for(delay);
    if (isCut) {
        ++m_CutCount;
    } else {
        SendAll(to, bytes);
    }
    return !isCut;
}

} // namespace Pipstone
