#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Pipstone {

/// Runs Argon2id on a few threads of its own, because it is slow on purpose and matches must not wait for it. Checks
/// of a password go before new hashes, and one thread takes nothing else, so that a flood of new accounts cannot keep
/// a player from signing in. The checks of owners whom the sign-in recognises wait in a line of their own, which takes
/// turns with the line of everyone else's: a flood of other people's sign-ins cannot keep the owners waiting, and a
/// flood of sign-ins that pass for owners' cannot keep everyone else waiting either. The threads run a little below
/// normal priority, so that the network thread wins a shared core, yet not so far below that other programs on a busy
/// machine leave sign-ins no time. While the network thread is busy, as many hashes run at once as leave it a core of
/// its own, since a priority low enough to keep a hash from slowing the matches on a shared core would leave sign-ins
/// nothing beside other programs; but only where the cores had idle time beside the rest of the server and other
/// programs, because beside programs that keep them busy what the hashes leave goes mostly to those, and every thread
/// hashes there. Meanwhile one more thread, at the lowest priority, hashes in the time that nobody
/// else wants, most of it on the network thread's own core. It takes the job that the others would reach last and
/// leaves it in its line, so that one of them hashes it too if it gets there first: a job that it is slow with waits
/// no longer for it. A line takes only what would be answered well within the game's patience, at the pace that the
/// hashes achieve, counting how far behind the network thread is with the answers of hashes already done.
class PasswordHasher {
public:
    /// Whose check a job is.
    enum class Standing { Anyone, KnownOwner };

    /// Runs an action on the network thread.
    using Poster = std::function<void(std::function<void()>)>;
    /// Gets the password's hash, or the empty text when the password is wrong or hashing failed.
    using Completion = std::function<void(const std::string& hash)>;
    /// Works out a new hash when `storedHash` is empty, and otherwise checks the password against it. Gives the empty
    /// text for a wrong password or a failure.
    using HashFunction = std::function<std::string(const std::string& password, const std::string& storedHash)>;
    /// The time as a steady clock tells it, which times the hashes.
    using Timer = std::function<std::chrono::steady_clock::time_point()>;

    /// The thread that the hashing gives way to, and the cores that the server may use.
    struct NetworkThread {
        /// The processor time that the thread has used so far.
        std::function<std::chrono::nanoseconds()> ProcessorTime;
        /// The time that the cores that the server may use have spent idle so far, all of them together.
        std::function<std::chrono::nanoseconds()> IdleTime;
        int Cores = 1;
        /// Whether time that the cores would spend idle costs nothing. Not where a quota counts every thread's time,
        /// so that what a hash took at the lowest priority would later hold up the network thread.
        bool IsIdleTimeFree = true;

        /// The calling thread, on the cores that the process may use.
        static NetworkThread Calling();
    };

    /// Argon2id with that much memory. The calling thread is the network thread.
    PasswordHasher(int kibibytes, int threads, Poster post);
    PasswordHasher(HashFunction hash, int threads, Poster post, Timer now = &std::chrono::steady_clock::now,
                   NetworkThread network = NetworkThread::Calling());

    /// Checks the password against `storedHash`, or makes a new hash when that is empty. An owner who finds the owners'
    /// line full waits in the other. False when its line already holds what would be answered in time, at the pace of
    /// the latest hashes and of the network thread.
    [[nodiscard]] bool TrySubmit(std::string password, std::string storedHash, Completion completion,
                                 Standing standing = Standing::Anyone);
    /// How long a refused job of that kind would wait until its line has room, in whole seconds.
    int SecondsUntilRoom(bool isNewHash) const;

private:
    struct Job {
        std::string Password;
        std::string StoredHash;
        /// Empty once the job is answered: by whichever thread finished it first.
        Completion Complete;
    };
    using Line = std::deque<std::shared_ptr<Job>>;

    /// How long the latest hashes of a kind of thread took, each from its start to its end.
    class Pace {
    public:
        void Note(std::chrono::steady_clock::duration took) { m_Times[m_Count++ % m_Times.size()] = took; }
        bool IsTimed() const { return m_Count > 0; }
        /// The average, or `untimed` before the first.
        std::chrono::steady_clock::duration Average(std::chrono::steady_clock::duration untimed) const;

    private:
        std::array<std::chrono::steady_clock::duration, 16> m_Times{};
        std::size_t m_Count = 0;
    };

    /// A thread at the lowest priority that hashes for the thread that asks, one at a time, and takes no lock that
    /// anything else needs: were it to lose its core while holding one, whoever waited for it would wait for as long as
    /// other threads kept that core busy.
    class LowestPriorityThread {
    public:
        LowestPriorityThread();
        /// Runs the hash there and waits for it.
        std::string Run(const std::function<std::string()>& hash);

    private:
        void Serve(const std::stop_token& stop);

        std::mutex m_Mutex;
        std::condition_variable_any m_Changed;
        const std::function<std::string()>* m_Hash = nullptr;
        std::optional<std::string> m_Result;
        // Last, so that the thread ends before what it uses.
        std::jthread m_Thread;
    };

    void Work(const std::stop_token& stop, bool takesNewHashes);
    /// Has what the others would reach last hashed at the lowest priority, while they are held back.
    void WorkWhenIdle(const std::stop_token& stop);
    /// The line that a job waits in, or nothing when that is full.
    Line* LineFor(bool isNewHash, Standing standing);
    /// The threads at normal priority that serve the line of new hashes, or of checks.
    std::size_t Serving(bool isNewHash) const;
    /// How many jobs one that joins the line now waits for: those in its own line and, since the lines of checks take
    /// turns, as many of the other's as it finds there.
    std::size_t Ahead(const Line& line) const;
    /// How many jobs ahead of it one of that kind may wait for and still be answered in time, at the pace of the latest
    /// hashes and of the network thread.
    std::size_t Room(bool isNewHash) const;
    bool HasRoom(const Line& line) const;
    /// How long a hash at normal priority takes while as many run at once as may: as long as the latest 16 did, had
    /// they shared the cores with as many.
    std::chrono::steady_clock::duration HashTime() const;
    std::int64_t Cores() const;
    /// How long a hash at the lowest priority takes: as long as the latest did, or as the one under way has taken so
    /// far if that is longer, and before the first, as long as the cores' idle time would let one take. Nothing while
    /// the hashes are not held back for the network thread, or the cores had next to no idle time when last quiet;
    /// then none is hashed there.
    std::optional<std::chrono::steady_clock::duration> IdleHashTime() const;
    /// How long the answers of finished hashes wait for the network thread: the latest that it ran, or the oldest that
    /// still waits, whichever waited longer.
    std::chrono::steady_clock::duration NetworkDelay() const;
    /// Answers the job unless another thread already has, handing the answer to the network thread and noting how
    /// long it waits there. Called with the lock held, which it lets go of meanwhile.
    void Answer(std::unique_lock<std::mutex>& lock, Job& job, std::string hash);
    /// Whether the hashes leave the network thread a core of its own: while it is busy, and the cores had idle time
    /// beside the rest the last time that the hashes were quiet.
    bool IsCoreLeftToTheNetwork() const;
    /// How many hashes may run at once at normal priority: while they leave the network thread a core, one fewer than
    /// the cores. Called with the lock held, which it lets go of while it reads the times of the cores.
    std::size_t HashesAtOnce(std::unique_lock<std::mutex>& lock);
    /// Whether hashes are held back for the network thread, so that the idle time is the lowest priority's to take.
    /// Called with the lock held, which it may let go of meanwhile.
    bool IsHeldBack(std::unique_lock<std::mutex>& lock);
    /// The line whose first job the thread should take, if any.
    Line* NextLine(bool takesNewHashes);
    /// The line whose last job the others would reach last: the longer of the checks, or else the new hashes.
    Line* LastLine();

    HashFunction m_Hash;
    Poster m_Post;
    Timer m_Now;
    mutable std::mutex m_Mutex;
    std::condition_variable_any m_JobAdded;
    Line m_OwnersChecks;
    Line m_Checks;
    Line m_NewHashes;
    /// Whether the owners' line gives the next check, when both have one.
    bool m_OwnersTurn = true;
    NetworkThread m_Network;
    const std::size_t m_Threads;
    /// Hashes under way at normal priority.
    std::size_t m_Hashing = 0;
    /// When the network thread's share of a core was last worked out, its processor time and the cores' idle time
    /// then, whether it was busy, and how many cores' worth of time was idle the last time that the hashes had had
    /// nothing to do for a while.
    std::chrono::steady_clock::time_point m_NetworkSampledAt;
    std::chrono::nanoseconds m_NetworkTimeThen{};
    std::chrono::nanoseconds m_IdleTimeThen{};
    bool m_IsNetworkBusy = false;
    double m_QuietIdleCores = 0;
    /// Whether a thread is reading those times, with the lock let go of. The others wait for it.
    bool m_IsSampling = false;
    /// When each answer that still waits for the network thread was posted, in the order it runs them.
    std::deque<std::chrono::steady_clock::time_point> m_AnswersPosted;
    std::chrono::steady_clock::duration m_LatestAnswerWait{};
    Pace m_Hashes;
    Pace m_IdleHashes;
    /// When the hash at the lowest priority under way began.
    std::optional<std::chrono::steady_clock::time_point> m_IdleHashSince;
    std::optional<LowestPriorityThread> m_LowestPriority;
    // Last, so that the threads end before what they use.
    std::vector<std::jthread> m_Workers;
};

} // namespace Pipstone
