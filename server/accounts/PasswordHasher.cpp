#include "server/accounts/PasswordHasher.h"

#include <sodium.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <numeric>

namespace Pipstone {
namespace {

using namespace std::chrono_literals;

/// A line holds what its threads would finish within this time, so that each waiting sign-in is answered well within
/// the 15 s that the game gives a request: the owners' checks and the others' take turns, so a check can wait for as
/// many of the other line as of its own.
constexpr std::chrono::steady_clock::duration LineServedWithin = 7500ms;
/// What a hash is taken to take until the first have been timed: about twice what one takes on a core of its own.
constexpr std::chrono::steady_clock::duration FirstHashTime = 50ms;
/// However fast the hashes, no line grows past this.
constexpr std::size_t MaxWaitingJobs = 4096;

/// Two thirds of the weight of a thread of normal priority: the network thread gets three fifths of a core that it
/// shares with a hashing thread, and where other programs keep every core busy, sign-ins take at most about one and a
/// half times as long as they would at normal priority.
constexpr int HashingNiceness = 2;
constexpr int Passes = 2;

std::string Argon2id(std::size_t memoryBytes, const std::string& password, const std::string& storedHash)
{
    // Each hash maps its memory and gives it back at its end, whatever the cost that a stored hash names, so the server
    // never keeps more for hashing than the hashes under way.
    if (!storedHash.empty()) {
        const int result = crypto_pwhash_argon2id_str_verify(storedHash.c_str(), password.data(), password.size());
        return result == 0 ? storedHash : "";
    }
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
    const int result = crypto_pwhash_argon2id_str(hash.data(), password.data(), password.size(), Passes, memoryBytes);
    return result == 0 ? hash.data() : "";
}

/// The memory that each hash spends, once the library has started.
std::size_t StartArgon2id(int kibibytes)
{
    if (sodium_init() < 0) {
        throw std::runtime_error("The cryptography library could not start.");
    }
    return std::max<std::size_t>(kibibytes * std::size_t{1024}, crypto_pwhash_argon2id_MEMLIMIT_MIN);
}

} // namespace

PasswordHasher::PasswordHasher(int kibibytes, int threads, Poster post)
    : PasswordHasher(std::bind_front(&Argon2id, StartArgon2id(kibibytes)), threads, std::move(post))
{}

PasswordHasher::PasswordHasher(HashFunction hash, int threads, Poster post, Timer now)
    : m_Hash(std::move(hash)), m_Post(std::move(post)), m_Now(std::move(now))
{
    // A single thread has to take new hashes too.
    for (int index = 0; index < std::max(threads, 1); ++index) {
        const bool takesNewHashes = index > 0 || threads <= 1;
        m_Workers.emplace_back([this, takesNewHashes](const std::stop_token& stop) { Work(stop, takesNewHashes); });
    }
}

bool PasswordHasher::TrySubmit(std::string password, std::string storedHash, Completion completion, Standing standing)
{
    const std::scoped_lock lock(m_Mutex);
    std::deque<Job>* line = LineFor(storedHash.empty(), standing);
    if (line == nullptr) {
        return false;
    }
    line->push_back({std::move(password), std::move(storedHash), std::move(completion)});
    // One wakened thread might be the one that takes only checks.
    m_JobAdded.notify_all();
    return true;
}

std::deque<PasswordHasher::Job>* PasswordHasher::LineFor(bool isNewHash, Standing standing)
{
    // Every thread takes checks, and all but the one that takes only checks take new hashes.
    const std::size_t threads = m_Workers.size();
    const auto room = [](std::deque<Job>& line, std::size_t jobs) { return line.size() < jobs ? &line : nullptr; };
    if (isNewHash) {
        return room(m_NewHashes, Room(threads > 1 ? threads - 1 : 1));
    }
    const std::size_t checks = Room(threads);
    std::deque<Job>* line = standing == Standing::KnownOwner ? room(m_OwnersChecks, checks) : nullptr;
    return line != nullptr ? line : room(m_Checks, checks);
}

std::size_t PasswordHasher::Room(std::size_t threads) const
{
    const std::size_t timed = std::min(m_HashesTimed, m_HashTimes.size());
    std::chrono::steady_clock::duration hashTime = FirstHashTime;
    if (timed > 0) {
        hashTime = std::reduce(m_HashTimes.begin(), m_HashTimes.begin() + static_cast<std::ptrdiff_t>(timed),
                               std::chrono::steady_clock::duration{}) /
                   timed;
    }
    // Each thread takes one at once however slow the hashes, so that sign-ins go on.
    const auto perThread = LineServedWithin / std::max(hashTime, std::chrono::steady_clock::duration{1});
    return std::clamp(threads * static_cast<std::size_t>(perThread), threads, MaxWaitingJobs);
}

void PasswordHasher::NoteHashTime(std::chrono::steady_clock::duration took)
{
    m_HashTimes[m_HashesTimed++ % m_HashTimes.size()] = took;
}

std::deque<PasswordHasher::Job>* PasswordHasher::NextLine(bool takesNewHashes)
{
    std::deque<Job>& first = m_OwnersTurn ? m_OwnersChecks : m_Checks;
    std::deque<Job>& second = m_OwnersTurn ? m_Checks : m_OwnersChecks;
    if (!first.empty()) {
        return &first;
    }
    if (!second.empty()) {
        return &second;
    }
    return takesNewHashes && !m_NewHashes.empty() ? &m_NewHashes : nullptr;
}

void PasswordHasher::Work(const std::stop_token& stop, bool takesNewHashes)
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), HashingNiceness);
    std::unique_lock lock(m_Mutex);
    std::deque<Job>* line = nullptr;
    const auto hasJob = [&] {
        line = NextLine(takesNewHashes);
        return line != nullptr;
    };
    while (m_JobAdded.wait(lock, stop, hasJob) && !stop.stop_requested()) {
        Job job = std::move(line->front());
        line->pop_front();
        if (line != &m_NewHashes) {
            m_OwnersTurn = line != &m_OwnersChecks;
        }
        lock.unlock();
        const auto started = m_Now();
        std::string hash = m_Hash(job.Password, job.StoredHash);
        const auto took = m_Now() - started;
        // The completion owns a connection, so it is moved: it must end on the network thread.
        m_Post([complete = std::move(job.Complete), hash = std::move(hash)] { complete(hash); });
        lock.lock();
        NoteHashTime(took);
    }
}

} // namespace Pipstone
