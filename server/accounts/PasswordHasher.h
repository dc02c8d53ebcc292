#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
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
/// machine leave sign-ins no time. A line takes only what the threads would finish well within the game's patience.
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

    /// Argon2id with that much memory.
    PasswordHasher(int kibibytes, int threads, Poster post);
    PasswordHasher(HashFunction hash, int threads, Poster post, Timer now = &std::chrono::steady_clock::now);

    /// Checks the password against `storedHash`, or makes a new hash when that is empty. An owner who finds the owners'
    /// line full waits in the other. False when its line already holds what the threads would serve in time, at the
    /// pace of the latest hashes.
    [[nodiscard]] bool TrySubmit(std::string password, std::string storedHash, Completion completion,
                                 Standing standing = Standing::Anyone);

private:
    struct Job {
        std::string Password;
        std::string StoredHash;
        Completion Complete;
    };

    void Work(const std::stop_token& stop, bool takesNewHashes);
    /// The line that a job waits in, or nothing when that is full.
    std::deque<Job>* LineFor(bool isNewHash, Standing standing);
    /// How many jobs that many threads finish in time.
    std::size_t Room(std::size_t threads) const;
    void NoteHashTime(std::chrono::steady_clock::duration took);
    /// The line whose first job the thread should take, if any.
    std::deque<Job>* NextLine(bool takesNewHashes);

    HashFunction m_Hash;
    Poster m_Post;
    Timer m_Now;
    std::mutex m_Mutex;
    std::condition_variable_any m_JobAdded;
    std::deque<Job> m_OwnersChecks;
    std::deque<Job> m_Checks;
    std::deque<Job> m_NewHashes;
    /// Whether the owners' line gives the next check, when both have one.
    bool m_OwnersTurn = true;
    /// How long the latest hashes took, each on its thread, from its start to its end.
    std::array<std::chrono::steady_clock::duration, 16> m_HashTimes{};
    std::size_t m_HashesTimed = 0;
    // Last, so that the threads end before what they use.
    std::vector<std::jthread> m_Workers;
};

} // namespace Pipstone
