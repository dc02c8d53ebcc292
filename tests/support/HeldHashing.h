#pragma once

#include "server/accounts/PasswordHasher.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Pipstone {

/// Stands in for the slow hashing of passwords, so that a test can hold the hashing threads inside it, and runs their
/// completions when the test asks, as the network thread would. The hash of a password is "hash of " and the password.
/// Declare it before the `PasswordHasher` that it is given to, whose threads use it until that ends. Its clock moves
/// only by `hashTakes` at the end of each hash.
class HeldHashing {
public:
    enum class Holds { Nothing, NewHashes, Everything };

    explicit HeldHashing(Holds holds = Holds::Nothing, std::chrono::milliseconds hashTakes = {})
        : m_Holds(holds), m_HashTakes(hashTakes)
    {}

    PasswordHasher::HashFunction Function()
    {
        return
            [this](const std::string& password, const std::string& storedHash) { return Hash(password, storedHash); };
    }
    PasswordHasher::Timer Timer()
    {
        return [this] {
            const std::scoped_lock lock(m_Mutex);
            return m_Now;
        };
    }
    PasswordHasher::Poster Poster()
    {
        return [this](std::function<void()> action) { Post(std::move(action)); };
    }

    /// What is held from now on. What no longer is goes on.
    void Hold(Holds holds)
    {
        const std::scoped_lock lock(m_Mutex);
        m_Holds = holds;
        m_Changed.notify_all();
    }

    /// Runs the completions until `done` holds, or gives false when it still does not after a long while, which only a
    /// failing test reaches. `done` is asked with the lock held, and given how many hashes are being held.
    bool AwaitThat(const std::function<bool(int heldHashes)>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        std::unique_lock lock(m_Mutex);
        while (true) {
            std::vector<std::function<void()>> posted = std::exchange(m_Posted, {});
            lock.unlock();
            for (const auto& action : posted) {
                action();
            }
            lock.lock();
            if (done(m_HeldHashes)) {
                return true;
            }
            if (m_Posted.empty() && m_Changed.wait_until(lock, deadline) == std::cv_status::timeout) {
                return done(m_HeldHashes);
            }
        }
    }

private:
    static constexpr auto Patience = std::chrono::seconds(10);

    bool IsHeld(bool isNew) const { return m_Holds == Holds::Everything || (isNew && m_Holds == Holds::NewHashes); }

    std::string Hash(const std::string& password, const std::string& storedHash)
    {
        std::unique_lock lock(m_Mutex);
        const bool isNew = storedHash.empty();
        if (IsHeld(isNew)) {
            ++m_HeldHashes;
            m_Changed.notify_all();
            m_Changed.wait(lock, [&] { return !IsHeld(isNew); });
            --m_HeldHashes;
        }
        m_Now += m_HashTakes;
        const std::string hash = "hash of " + password;
        return isNew || storedHash == hash ? hash : "";
    }

    void Post(std::function<void()> action)
    {
        const std::scoped_lock lock(m_Mutex);
        m_Posted.push_back(std::move(action));
        m_Changed.notify_all();
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::function<void()>> m_Posted;
    int m_HeldHashes = 0;
    Holds m_Holds;
    std::chrono::milliseconds m_HashTakes;
    std::chrono::steady_clock::time_point m_Now;
};

} // namespace Pipstone
