#pragma once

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
/// flood of sign-ins that pass for owners' cannot keep everyone else waiting either. The threads run at the lowest
/// priority, so that matches never wait for a core that hashing holds.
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

    /// Argon2id with that much memory, which each thread maps at its first hash and keeps to its end.
    PasswordHasher(int kibibytes, int threads, Poster post);
    PasswordHasher(HashFunction hash, int threads, Poster post);

    /// Checks the password against `storedHash`, or makes a new hash when that is empty. An owner who finds the owners'
    /// line full waits in the other. False when too many of its kind wait.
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
    /// The line whose first job the thread should take, if any.
    std::deque<Job>* NextLine(bool takesNewHashes);

    HashFunction m_Hash;
    Poster m_Post;
    std::mutex m_Mutex;
    std::condition_variable_any m_JobAdded;
    std::deque<Job> m_OwnersChecks;
    std::deque<Job> m_Checks;
    std::deque<Job> m_NewHashes;
    /// Whether the owners' line gives the next check, when both have one.
    bool m_OwnersTurn = true;
    // Last, so that the threads end before what they use.
    std::vector<std::jthread> m_Workers;
};

} // namespace Pipstone
