/*
 * Each connection from the game is served by `Relay` on its own thread, which opens a matching
 * connection to the server and calls `Pass` for whichever end has something to read. A piece is
 * whatever one receive returns, so a text to look for must lie within a single piece. Tests arm
 * cuts, holds and spoils from their own thread, and `Pass` uses them up under the same mutex. What
 * is due for an answer is kept per connection, in `Relay`.
 */
#include "support/FlakyProxy.h"

#include "base/PendingWork.h"
#include "server/harness/WireClient.h"

#include <poll.h>

#include <array>
#include <limits>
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

// An empty text is found in every piece, so by default the next one that goes this way is cut,
// whatever it holds.
void FlakyProxy::CutNext(Cut cut, std::string containing, int times)
{
    const std::scoped_lock lock(m_Mutex);
    m_CutMark = std::move(containing);
    m_NextCut = cut;
    m_CutsLeft = times;
}

FlakyProxy::~FlakyProxy()
{
    const std::scoped_lock lock(m_Mutex);
    // The listener is destroyed after this body and joins the relaying threads, so one still held
    // would block it for ever. The largest count lets every ticket through, later ones too.
    m_Released = std::numeric_limits<int>::max();
    m_Releases.notify_all();
}

void FlakyProxy::HoldNext(Cut cut, std::string containing)
{
    const std::scoped_lock lock(m_Mutex);
    m_HoldMark = std::move(containing);
    m_NextHold = cut;
}

void FlakyProxy::SpoilNext(std::string after)
{
    const std::scoped_lock lock(m_Mutex);
    m_SpoilMark = std::move(after);
}

int FlakyProxy::Held() const
{
    const std::scoped_lock lock(m_Mutex);
    return m_HeldSoFar - m_Released;
}

void FlakyProxy::Release(int count)
{
    const std::scoped_lock lock(m_Mutex);
    // Capped at the pieces held so far, so that a surplus is not saved up for later ones: with 3
    // held and 1 released, a count of 5 gives 3, not 6.
    m_Released = std::min(m_HeldSoFar, m_Released + count);
    m_Releases.notify_all();
}

std::string FlakyProxy::HeldFile()
{
    const std::scoped_lock lock(m_Mutex);
    const std::string path = m_Folder.Path() + "/held";
    // Made by the first call only. Later calls give the same path and leave alone the object that
    // present holds were made from.
    if (!m_HeldElsewhere) {
        m_HeldElsewhere.emplace(path);
    }
    return path;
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
    Answer answer;
    std::array<pollfd, 2> ends{{{.fd = game, .events = POLLIN}, {.fd = server.Descriptor(), .events = POLLIN}}};
    while (poll(ends.data(), ends.size(), -1) > 0) {
        // Any event counts, not just readable data: a hang-up or an error also reaches `Pass`,
        // whose empty receive then ends the relay.
        if ((ends[0].revents != 0 && !Pass(game, server.Descriptor(), Cut::BeforeServer, answer)) ||
            (ends[1].revents != 0 && !Pass(server.Descriptor(), game, Cut::BeforeGame, answer))) {
            return;
        }
    }
}

bool FlakyProxy::Meets(Cut cut, std::atomic<Cut>& next, const std::string& mark, const std::string& bytes)
{
    // The text is looked for first, so a piece without it leaves the cut or hold armed. The
    // exchange succeeds only for the kind that is armed, and disarms it in the same step.
    return bytes.find(mark) != std::string::npos && next.compare_exchange_strong(cut, Cut::None);
}

bool FlakyProxy::CutsNow(Cut cut, const std::string& bytes)
{
    if (!Meets(cut, m_NextCut, m_CutMark, bytes)) {
        return false;
    }
    // The match has just disarmed the cut, so it is armed again while some are left. With `times`
    // at 3 the count goes to 2, 1 and 0, which makes three cuts.
    if (--m_CutsLeft > 0) {
        m_NextCut = cut;
    }
    return true;
}

bool FlakyProxy::Pass(int from, int to, Cut direction, Answer& answer)
{
    // Received before the lock is taken, since this can block for as long as the connection is
    // quiet.
    std::string bytes = ReceiveSome(from);
    if (bytes.empty()) {
        return false;
    }
    bool isCut = false;
    bool isHeld = false;
    std::chrono::microseconds delay{};
    std::unique_lock lock(m_Mutex);
    if (direction == Cut::BeforeServer && !m_SpoilMark.empty()) {
        if (const std::size_t found = bytes.find(m_SpoilMark); found != std::string::npos) {
            // As long as it was, so that the request still says its length truly.
            constexpr std::size_t Spoiled = 8;
            const std::size_t start = found + m_SpoilMark.size();
            const std::size_t length = std::min(Spoiled, bytes.size() - start);
            bytes.replace(start, length, length, 'x');
            m_SpoilMark.clear();
            ++m_SpoilCount;
        }
    }
    if (direction == Cut::BeforeServer) {
        // The request itself goes on. The flags wait in `answer` for the next piece from the
        // server on this connection, and an answer that is already to be lost uses up neither
        // another cut nor a hold.
        answer.IsLost = answer.IsLost || CutsNow(Cut::AnswerTo, bytes);
        answer.IsHeld = answer.IsHeld || (!answer.IsLost && Meets(Cut::AnswerTo, m_NextHold, m_HoldMark, bytes));
    } else {
        isCut = std::exchange(answer.IsLost, false);
        isHeld = std::exchange(answer.IsHeld, false);
    }
    // A piece that is already lost does not use up an armed cut.
    isCut = isCut || CutsNow(direction, bytes);
    if (m_CutChance > 0) {
        isCut = isCut || std::bernoulli_distribution(m_CutChance)(m_Random);
        delay = std::chrono::microseconds(m_Random() % 2000);
    }
    // A piece that is lost leaves the hold for the next one.
    isHeld = !isCut && (isHeld || Meets(direction, m_NextHold, m_HoldMark, bytes));
    if (isHeld) {
        // Tickets count from 0, so the first piece held goes on once `m_Released` is 1.
        const int ticket = m_HeldSoFar++;
        const PendingWork::HeldOnPurpose held;
        std::optional<HeldElsewhere::Hold> heldElsewhere;
        if (m_HeldElsewhere) {
            heldElsewhere.emplace(*m_HeldElsewhere);
        }
        // Waiting gives up the mutex, so other connections keep moving and `Release` can get in.
        m_Releases.wait(lock, [&] { return m_Released > ticket; });
    }
    // The delay and the sending happen without the lock, or one slow connection would hold up all
    // the others and the test's own calls.
    lock.unlock();
    std::this_thread::sleep_for(delay);
    if (isCut) {
        ++m_CutCount;
    } else {
        SendAll(to, bytes);
    }
    return !isCut;
}

} // namespace Pipstone
