#include "server/accounts/PasswordHasher.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Pipstone {
namespace {

constexpr int Threads = 3;
/// Only a failing test waits this long.
constexpr auto Patience = std::chrono::seconds(10);

/// A hasher whose new hashes stay inside the hash function until the test lets them go, and whose completions the
/// test runs as the network thread would.
class PasswordHasherTest : public testing::Test {
protected:
    ~PasswordHasherTest() override { Release(); }

    std::string Hash(const std::string& password, const std::string& storedHash)
    {
        std::unique_lock lock(m_Mutex);
        if (!storedHash.empty()) {
            return storedHash == "hash of " + password ? storedHash : "";
        }
        ++m_HeldHashes;
        m_Changed.notify_all();
        m_Changed.wait(lock, [this] { return m_Released; });
        --m_HeldHashes;
        return "hash of " + password;
    }

    void Post(std::function<void()> action)
    {
        const std::scoped_lock lock(m_Mutex);
        m_Posted.push_back(std::move(action));
        m_Changed.notify_all();
    }

    void Release()
    {
        const std::scoped_lock lock(m_Mutex);
        m_Released = true;
        m_Changed.notify_all();
    }

    bool Submit(const std::string& password, const std::string& storedHash)
    {
        return Hasher.TrySubmit(password, storedHash, [this](const std::string& hash) { Answers.push_back(hash); });
    }

    /// Runs what the workers post until `done` holds, or gives false when it still does not after a long while.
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

    // Declared before the hasher, whose threads use them until it ends.
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::function<void()>> m_Posted;
    int m_HeldHashes = 0;
    bool m_Released = false;

    std::vector<std::string> Answers;
    PasswordHasher Hasher{std::bind_front(&PasswordHasherTest::Hash, this), Threads,
                          std::bind_front(&PasswordHasherTest::Post, this)};
};

TEST_F(PasswordHasherTest, APasswordIsCheckedWhileAFloodOfNewAccountsWaits)
{
    int accepted = 0;
    while (accepted < 10'000 && Submit("new account " + std::to_string(accepted), "")) {
        ++accepted;
    }
    EXPECT_LT(accepted, 10'000) << "New hashes should wait in a bounded line";
    EXPECT_TRUE(AwaitThat([](int held) { return held == Threads - 1; })) << "New hashes should share the threads";

    EXPECT_TRUE(Submit("secret", "hash of secret"));
    EXPECT_TRUE(Submit("a guess", "hash of secret"));
    EXPECT_TRUE(AwaitThat([&](int) { return Answers.size() == 2; }));
    EXPECT_THAT(Answers, testing::ElementsAre("hash of secret", ""));

    Release();
    EXPECT_TRUE(AwaitThat([&](int) { return Answers.size() == 2 + static_cast<std::size_t>(accepted); }));
    EXPECT_THAT(Answers, testing::Contains("hash of new account 0"));
}

} // namespace
} // namespace Pipstone
