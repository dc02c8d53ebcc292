#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Pipstone {

/// Runs Argon2id on a thread of its own, because it is slow on purpose and matches must not wait for it.
class PasswordHasher {
public:
    /// Runs an action on the network thread.
    using Poster = std::function<void(std::function<void()>)>;
    /// Gets the password's hash, or the empty text when the password is wrong or hashing failed.
    using Completion = std::function<void(const std::string& hash)>;

    PasswordHasher(int kibibytes, Poster post);

    /// Checks the password against `storedHash`, or makes a new hash when that is empty. False when too many wait.
    [[nodiscard]] bool TrySubmit(std::string password, std::string storedHash, Completion completion);

private:
    struct Job {
        std::string Password;
        std::string StoredHash;
        Completion Complete;
    };

    void Work(const std::stop_token& stop);
    std::string Run(const Job& job) const;

    std::size_t m_MemoryBytes;
    Poster m_Post;
    std::mutex m_Mutex;
    std::condition_variable_any m_JobAdded;
    std::deque<Job> m_Jobs;
    std::jthread m_Worker;
};

} // namespace Pipstone
