#pragma once

#include "server/accounts/PasswordHasher.h"

#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Pipstone {

/// Stands in for the slow hashing of passwords, so that a test can hold the hashing threads inside it, and runs their
/// completions when the test asks, as the network thread would. The hash of a password is "hash of " and the password.
/// Declare it before the `PasswordHasher` that it is given to, whose threads use it until that ends. Its clock moves
/// only by `hashTakes` at the end of each hash, and when the test passes time. Its network thread has as many cores as
/// it is given, and uses all of one while the test keeps it busy; as much of their time goes idle as the test says.
class HeldHashing {
public:
    enum class Holds { Nothing, NewHashes, Everything, AtTheLowestPriority };

    explicit HeldHashing(Holds holds = Holds::Nothing, std::chrono::milliseconds hashTakes = {}, int cores = 64)
        : m_Holds(holds), m_HashTakes(hashTakes), m_Cores(cores)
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
    PasswordHasher::NetworkThread Network()
    {
        return {.ProcessorTime =
                    [this] {
                        const std::scoped_lock lock(m_Mutex);
                        return m_NetworkTime;
                    },
                .IdleTime =
                    [this] {
                        const std::scoped_lock lock(m_Mutex);
                        return m_IdleTime;
                    },
                .Cores = m_Cores};
    }

    void KeepNetworkBusy(bool isBusy)
    {
        const std::scoped_lock lock(m_Mutex);
        m_IsNetworkBusy = isBusy;
    }
    /// How much of the cores' time goes idle from now on, in cores.
    void LeaveIdle(double cores)
    {
        const std::scoped_lock lock(m_Mutex);
        m_IdleCores = cores;
    }
    /// Moves the clock on, and lets the hashing threads look at it.
    void Pass(std::chrono::milliseconds time)
    {
        const std::scoped_lock lock(m_Mutex);
        Advance(time);
        m_Changed.notify_all();
    }

    /// What is held from now on. What no longer is goes on.
    void Hold(Holds holds)
    {
        const std::scoped_lock lock(m_Mutex);
        m_Holds = holds;
        m_Changed.notify_all();
    }

    /// Lets the hashes of that password go, whatever is held.
    void Release(const std::string& password)
    {
        const std::scoped_lock lock(m_Mutex);
        m_Released.insert(password);
        m_Changed.notify_all();
    }

    /// Whether a thread at the lowest priority has begun to hash the password.
    bool IsAtTheLowestPriority(const std::string& password)
    {
        const std::scoped_lock lock(m_Mutex);
        return m_AtTheLowestPriority.contains(password);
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

    /// Waits until that many hashes are held and that many answers wait, running none of them, or gives false when
    /// that does not come after a long while.
    bool AwaitUnanswered(int heldHashes, std::size_t waitingAnswers)
    {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, Patience,
                                  [&] { return m_HeldHashes == heldHashes && m_Posted.size() == waitingAnswers; });
    }

private:
    static constexpr auto Patience = std::chrono::seconds(10);

    bool IsHeld(const std::string& password, bool isNew, bool isAtTheLowestPriority) const
    {
        return !m_Released.contains(password) &&
               (m_Holds == Holds::Everything || (isNew && m_Holds == Holds::NewHashes) ||
                (isAtTheLowestPriority && m_Holds == Holds::AtTheLowestPriority));
    }

    std::string Hash(const std::string& password, const std::string& storedHash)
    {
        const bool isAtTheLowestPriority = sched_getscheduler(0) == SCHED_IDLE;
        std::unique_lock lock(m_Mutex);
        const bool isNew = storedHash.empty();
        if (isAtTheLowestPriority) {
            m_AtTheLowestPriority.insert(password);
        }
        if (IsHeld(password, isNew, isAtTheLowestPriority)) {
            ++m_HeldHashes;
            m_Changed.notify_all();
            m_Changed.wait(lock, [&] { return !IsHeld(password, isNew, isAtTheLowestPriority); });
            --m_HeldHashes;
        }
        Advance(m_HashTakes);
        const std::string hash = "hash of " + password;
        return isNew || storedHash == hash ? hash : "";
    }

    void Advance(std::chrono::milliseconds time)
    {
        m_Now += time;
        m_NetworkTime += m_IsNetworkBusy ? time : std::chrono::milliseconds{};
        m_IdleTime += std::chrono::duration_cast<std::chrono::nanoseconds>(time * m_IdleCores);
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
    std::set<std::string> m_Released;
    std::set<std::string> m_AtTheLowestPriority;
    std::chrono::milliseconds m_HashTakes;
    int m_Cores;
    bool m_IsNetworkBusy = false;
    std::chrono::nanoseconds m_NetworkTime{};
    double m_IdleCores = 0;
    std::chrono::nanoseconds m_IdleTime{};
    std::chrono::steady_clock::time_point m_Now;
};

} // namespace Pipstone
