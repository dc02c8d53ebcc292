#include "server/accounts/PasswordHasher.h"

#include "server/UsableCores.h"

#include <pthread.h>
#include <sched.h>
#include <sodium.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <ranges>
#include <utility>

namespace Pipstone {
namespace {

using namespace std::chrono_literals;

/// A line takes a job only while the hashes ahead of it, and then the network thread as far behind as it is with the
/// answers before, would let it be answered within this: four fifths of the 15 s that the game gives a request, the
/// rest for what the line does not see, such as the wait before the network thread reads the request, and for the pace
/// changing meanwhile.
constexpr std::chrono::steady_clock::duration AnsweredWithin = 12s;
/// What a hash is taken to take until the first have been timed: about twice what one takes on a core of its own.
constexpr std::chrono::steady_clock::duration FirstHashTime = 50ms;
/// However fast the hashes, no line grows past this.
constexpr std::size_t MaxWaitingJobs = 4096;

/// Two thirds of the weight of a thread of normal priority: the network thread gets three fifths of a core that it
/// shares with a hashing thread, and where other programs keep every core busy, sign-ins take at most about one and a
/// half times as long as they would at normal priority.
constexpr int HashingNiceness = 2;
constexpr int Passes = 2;

/// The network thread counts as busy while it uses at least a quarter of a core, worked out this often. Five thousand
/// players take half a core, one match next to nothing.
constexpr std::chrono::steady_clock::duration NetworkSampleInterval = 50ms;
constexpr int BusyQuarters = 1;
/// A read of the times that takes longer than this is not used.
constexpr std::chrono::steady_clock::duration SampleReadWithin = 5ms;
/// How long the hashes must have had nothing to do for the cores' idle time to count as what is left beside the rest
/// of the server and other programs.
constexpr std::chrono::steady_clock::duration QuietWhile = 1s;
/// How often a thread held back for the network thread looks again, if no hash ends before.
constexpr std::chrono::steady_clock::duration HeldBackFor = 20ms;

/// Below every thread that has anything else to do, so that the hash takes only time that would be idle. Going back
/// would need a privilege, so the thread that hashes there stays there.
void TakeTheLowestPriority()
{
    const sched_param none{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0) {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    }
}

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

PasswordHasher::NetworkThread PasswordHasher::NetworkThread::Calling()
{
    clockid_t clock{};
    pthread_getcpuclockid(pthread_self(), &clock);
    const UsableCores cores = UsableCores::OfThisProcess();
    return {.ProcessorTime =
                [clock] {
                    timespec time{};
                    clock_gettime(clock, &time);
                    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
                },
            .IdleTime = [mask = cores.Mask] { return IdleTimeOf(mask); },
            .Cores = cores.Count,
            .IsIdleTimeFree = !cores.IsQuota};
}

PasswordHasher::PasswordHasher(HashFunction hash, int threads, Poster post, Timer now, NetworkThread network)
    : m_Hash(std::move(hash)), m_Post(std::move(post)), m_Now(std::move(now)), m_Network(std::move(network)),
      m_Threads(static_cast<std::size_t>(std::max(threads, 1)))
{
    // A single thread has to take new hashes too.
    for (int index = 0; index < static_cast<int>(m_Threads); ++index) {
        const bool takesNewHashes = index > 0 || threads <= 1;
        m_Workers.emplace_back([this, takesNewHashes](const std::stop_token& stop) { Work(stop, takesNewHashes); });
    }
    if (m_Network.IsIdleTimeFree) {
        m_LowestPriority.emplace();
        m_Workers.emplace_back([this](const std::stop_token& stop) { WorkWhenIdle(stop); });
    }
}

bool PasswordHasher::TrySubmit(std::string password, std::string storedHash, Completion completion, Standing standing)
{
    const std::scoped_lock lock(m_Mutex);
    Line* line = LineFor(storedHash.empty(), standing);
    if (line == nullptr) {
        return false;
    }
    line->push_back(std::make_shared<Job>(std::move(password), std::move(storedHash), std::move(completion)));
    // One wakened thread might be the one that takes only checks.
    m_JobAdded.notify_all();
    return true;
}

PasswordHasher::Line* PasswordHasher::LineFor(bool isNewHash, Standing standing)
{
    if (isNewHash) {
        return HasRoom(m_NewHashes) ? &m_NewHashes : nullptr;
    }
    if (standing == Standing::KnownOwner && HasRoom(m_OwnersChecks)) {
        return &m_OwnersChecks;
    }
    return HasRoom(m_Checks) ? &m_Checks : nullptr;
}

std::size_t PasswordHasher::Serving(bool isNewHash) const
{
    // Every thread takes checks, and all but the one that takes only checks take new hashes.
    const std::size_t threads = isNewHash && m_Threads > 1 ? m_Threads - 1 : m_Threads;
    const auto cores = static_cast<std::size_t>(m_Network.Cores);
    return IsCoreLeftToTheNetwork() && threads >= cores ? std::max<std::size_t>(cores - 1, 1) : threads;
}

bool PasswordHasher::IsCoreLeftToTheNetwork() const
{
    // What the hashes leave goes to whoever else wants the cores. Where other programs kept them busy even while the
    // hashes were quiet, most of it would go to those, and the sign-ins would only lose the server's share of a busy
    // machine to them: so the hashes are held back only while the idle time then would have held at least half of
    // the hashes that run at once.
    const double heldBackHashes = std::max(m_Network.Cores - 1, 1);
    return m_IsNetworkBusy && m_QuietIdleCores >= heldBackHashes / 2;
}

std::size_t PasswordHasher::Ahead(const Line& line) const
{
    if (&line == &m_NewHashes) {
        return line.size();
    }
    const Line& other = &line == &m_Checks ? m_OwnersChecks : m_Checks;
    return line.size() + std::min(line.size(), other.size());
}

std::size_t PasswordHasher::Room(bool isNewHash) const
{
    auto left = std::max(AnsweredWithin - NetworkDelay(), std::chrono::steady_clock::duration{});
    // New hashes give way to every check, so they are let in for only half of the time.
    if (isNewHash) {
        left /= 2;
    }
    const auto perThread = left / std::max(HashTime(), std::chrono::steady_clock::duration{1});
    const std::optional<std::chrono::steady_clock::duration> idleHash = IdleHashTime();
    const auto atIdle = idleHash ? left / std::max(*idleHash, std::chrono::steady_clock::duration{1}) : 0;
    return (Serving(isNewHash) * static_cast<std::size_t>(perThread)) + static_cast<std::size_t>(atIdle);
}

bool PasswordHasher::HasRoom(const Line& line) const
{
    // Each thread takes one at once however slow the hashes, so that sign-ins go on, and however quick the hashes, no
    // line grows past its bound.
    const bool isNewHash = &line == &m_NewHashes;
    return line.size() < MaxWaitingJobs && (line.size() < Serving(isNewHash) || Ahead(line) < Room(isNewHash));
}

int PasswordHasher::SecondsUntilRoom(bool isNewHash) const
{
    using Seconds = std::chrono::duration<double>;
    const std::scoped_lock lock(m_Mutex);
    const Line& line = isNewHash ? m_NewHashes : m_Checks;
    const std::size_t ahead = Ahead(line);
    const std::size_t room = Room(isNewHash);
    const std::size_t beyond = std::max(
        {ahead + 1 - std::min(ahead, room), line.size() + 1 - std::min(line.size(), MaxWaitingJobs), std::size_t{1}});
    const std::optional<std::chrono::steady_clock::duration> idleHash = IdleHashTime();
    const double perSecond = (static_cast<double>(Serving(isNewHash)) / Seconds(HashTime()).count()) +
                             (idleHash ? 1 / Seconds(*idleHash).count() : 0);
    return std::max(static_cast<int>(std::ceil(static_cast<double>(beyond) / perSecond)), 1);
}

std::chrono::steady_clock::duration PasswordHasher::Pace::Average(std::chrono::steady_clock::duration untimed) const
{
    const std::size_t timed = std::min(m_Count, m_Times.size());
    if (timed == 0) {
        return untimed;
    }
    return std::reduce(m_Times.begin(), m_Times.begin() + static_cast<std::ptrdiff_t>(timed),
                       std::chrono::steady_clock::duration{}) /
           timed;
}

std::chrono::steady_clock::duration PasswordHasher::HashTime() const
{
    // More hashes at once than there are cores share them, each taking that much longer: a pace timed while fewer ran,
    // such as that of a few sign-ins one at a time before a burst, would otherwise take in more than is answered in
    // time.
    const auto atOnce = static_cast<std::int64_t>(Serving(false));
    return m_Hashes.Average(FirstHashTime) * std::max(atOnce, Cores()) / Cores();
}

std::int64_t PasswordHasher::Cores() const
{
    return std::max(m_Network.Cores, 1);
}

std::optional<std::chrono::steady_clock::duration> PasswordHasher::IdleHashTime() const
{
    if (!m_Network.IsIdleTimeFree || Serving(false) >= m_Threads) {
        return std::nullopt;
    }
    // What was idle while the server had little to do, less the cores that the hashes at normal priority take now.
    // Almost none is as good as none: beside programs that keep the cores busy, a hash at the lowest priority would
    // get no time, and whatever it held meanwhile, such as the lock on the memory map, others would wait for.
    constexpr double LeastCores = 0.05;
    const double spare = m_QuietIdleCores - static_cast<double>(Serving(false));
    if (spare < LeastCores) {
        return std::nullopt;
    }
    if (!m_IdleHashes.IsTimed()) {
        // One thread takes at most a core of it.
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(HashTime() / std::min(spare, 1.0));
    }
    const auto latest = m_IdleHashes.Average({});
    return m_IdleHashSince ? std::max(latest, m_Now() - *m_IdleHashSince) : latest;
}

std::chrono::steady_clock::duration PasswordHasher::NetworkDelay() const
{
    const auto oldest =
        m_AnswersPosted.empty() ? std::chrono::steady_clock::duration{} : m_Now() - m_AnswersPosted.front();
    return std::max(m_LatestAnswerWait, oldest);
}

void PasswordHasher::Answer(std::unique_lock<std::mutex>& lock, Job& job, std::string hash)
{
    if (!job.Complete) {
        return;
    }
    m_AnswersPosted.push_back(m_Now());
    // The completion owns a connection, so it is moved: it must end on the network thread.
    Completion complete = std::exchange(job.Complete, {});
    lock.unlock();
    m_Post([this, complete = std::move(complete), hash = std::move(hash)] {
        {
            const std::scoped_lock lock(m_Mutex);
            m_LatestAnswerWait = m_Now() - m_AnswersPosted.front();
            m_AnswersPosted.pop_front();
        }
        complete(hash);
    });
    lock.lock();
}

std::size_t PasswordHasher::HashesAtOnce(std::unique_lock<std::mutex>& lock)
{
    if (m_IsSampling) {
        // What the sample under way says may hold this thread back.
        m_JobAdded.wait(lock, [this] { return !m_IsSampling; });
        return Serving(false);
    }
    if (m_Now() - m_NetworkSampledAt < NetworkSampleInterval) {
        return Serving(false);
    }
    // The idle time comes from a file, and the network thread takes this lock to hand over a job, so the lock is let
    // go of while the times are read; meanwhile the other threads wait for them.
    m_IsSampling = true;
    lock.unlock();
    const auto before = m_Now();
    const std::chrono::nanoseconds used = m_Network.ProcessorTime();
    const std::chrono::nanoseconds idle = m_Network.IdleTime();
    const auto now = m_Now();
    lock.lock();
    m_IsSampling = false;
    m_JobAdded.notify_all();
    if (now - before > SampleReadWithin) {
        // Held up, say by losing its core, the read says little of the moment that it is for: the next look reads
        // again.
        return Serving(false);
    }
    m_IsNetworkBusy = (used - m_NetworkTimeThen) * 4 >= (now - m_NetworkSampledAt) * BusyQuarters;
    // The hashes look at the time only while they have work, so a long while between two looks was a quiet one.
    if (now - m_NetworkSampledAt >= QuietWhile) {
        m_QuietIdleCores = std::chrono::duration<double>(idle - m_IdleTimeThen) / (now - m_NetworkSampledAt);
    }
    m_NetworkSampledAt = now;
    m_NetworkTimeThen = used;
    m_IdleTimeThen = idle;
    return Serving(false);
}

bool PasswordHasher::IsHeldBack(std::unique_lock<std::mutex>& lock)
{
    const std::size_t atOnce = HashesAtOnce(lock);
    return atOnce < m_Threads && m_Hashing >= atOnce;
}

PasswordHasher::Line* PasswordHasher::NextLine(bool takesNewHashes)
{
    Line& first = m_OwnersTurn ? m_OwnersChecks : m_Checks;
    Line& second = m_OwnersTurn ? m_Checks : m_OwnersChecks;
    if (!first.empty()) {
        return &first;
    }
    if (!second.empty()) {
        return &second;
    }
    return takesNewHashes && !m_NewHashes.empty() ? &m_NewHashes : nullptr;
}

PasswordHasher::Line* PasswordHasher::LastLine()
{
    // The lines of checks take turns, so the longer is done last.
    Line& checks = m_Checks.size() >= m_OwnersChecks.size() ? m_Checks : m_OwnersChecks;
    if (!checks.empty()) {
        return &checks;
    }
    return m_NewHashes.empty() ? nullptr : &m_NewHashes;
}

void PasswordHasher::Work(const std::stop_token& stop, bool takesNewHashes)
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), HashingNiceness);
    std::unique_lock lock(m_Mutex);
    Line* line = nullptr;
    const auto hasJob = [&] {
        line = NextLine(takesNewHashes);
        return line != nullptr;
    };
    while (m_JobAdded.wait(lock, stop, hasJob) && !stop.stop_requested()) {
        const std::size_t atOnce = HashesAtOnce(lock);
        if (!hasJob()) {
            // Another thread took it while the lock was let go of.
            continue;
        }
        if (m_Hashing >= atOnce) {
            // Until a hash ends or the network thread has had its core for a while.
            m_JobAdded.wait_for(lock, HeldBackFor);
            continue;
        }
        // Even one that the thread at the lowest priority is hashing, which may be getting no time at all.
        const std::shared_ptr<Job> job = std::move(line->front());
        line->pop_front();
        if (line != &m_NewHashes) {
            m_OwnersTurn = line != &m_OwnersChecks;
        }
        const std::size_t startedWith = ++m_Hashing;
        lock.unlock();
        const auto started = m_Now();
        std::string hash = m_Hash(job->Password, job->StoredHash);
        const auto took = m_Now() - started;
        lock.lock();
        // Noted as if it had shared the cores with no more hashes than there are cores, whatever ran beside it.
        const auto sharedWith = static_cast<std::int64_t>(std::max(startedWith, m_Hashing));
        m_Hashes.Note(took * Cores() / std::max(sharedWith, Cores()));
        --m_Hashing;
        Answer(lock, *job, std::move(hash));
        m_JobAdded.notify_all();
    }
}

PasswordHasher::LowestPriorityThread::LowestPriorityThread()
    : m_Thread([this](const std::stop_token& stop) { Serve(stop); })
{}

std::string PasswordHasher::LowestPriorityThread::Run(const std::function<std::string()>& hash)
{
    std::unique_lock lock(m_Mutex);
    m_Hash = &hash;
    m_Changed.notify_all();
    m_Changed.wait(lock, [this] { return m_Result.has_value(); });
    return *std::exchange(m_Result, std::nullopt);
}

void PasswordHasher::LowestPriorityThread::Serve(const std::stop_token& stop)
{
    TakeTheLowestPriority();
    std::unique_lock lock(m_Mutex);
    while (m_Changed.wait(lock, stop, [this] { return m_Hash != nullptr; })) {
        const std::function<std::string()>& hash = *std::exchange(m_Hash, nullptr);
        lock.unlock();
        std::string result = hash();
        lock.lock();
        m_Result = std::move(result);
        m_Changed.notify_all();
    }
}

void PasswordHasher::WorkWhenIdle(const std::stop_token& stop)
{
    // The lines, the clock and the answers are the network thread's too, so this thread, which looks after them,
    // stays at the priority of the others, and only the hash goes to the lowest.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), HashingNiceness);
    std::unique_lock lock(m_Mutex);
    while (!stop.stop_requested()) {
        if (LastLine() == nullptr) {
            m_JobAdded.wait(lock, stop, [this] { return LastLine() != nullptr; });
            continue;
        }
        // Looking at the cores may let go of the lock, so the line is found after.
        const bool isHeldBack = IsHeldBack(lock);
        Line* line = LastLine();
        if (line == nullptr) {
            continue;
        }
        if (!isHeldBack || !IdleHashTime()) {
            // The others may be held back any moment, with no hash ending to say so.
            m_JobAdded.wait_for(lock, stop, HeldBackFor, [] { return false; });
            continue;
        }
        // It stays in its line, for another thread to take if that gets there first.
        const std::shared_ptr<Job> job = line->back();
        const auto started = m_Now();
        m_IdleHashSince = started;
        lock.unlock();
        std::string hash = m_LowestPriority->Run([&] { return m_Hash(job->Password, job->StoredHash); });
        lock.lock();
        m_IdleHashes.Note(m_Now() - started);
        m_IdleHashSince.reset();
        if (const auto waiting = std::ranges::find(*line | std::views::reverse, job); waiting.base() != line->begin()) {
            line->erase(std::prev(waiting.base()));
        }
        Answer(lock, *job, std::move(hash));
    }
}

} // namespace Pipstone
