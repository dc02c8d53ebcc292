#include "server/accounts/PasswordHasher.h"

#include "support/HeldHashing.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <future>

namespace Pipstone {
namespace {

constexpr int Threads = 3;

/// A hasher whose new hashes stay inside the hash function until the test lets them go.
class PasswordHasherTest : public testing::Test {
protected:
    ~PasswordHasherTest() override { Release(); }

    void Release() { Hashing.Hold(HeldHashing::Holds::Nothing); }

    bool Submit(const std::string& password, const std::string& storedHash)
    {
        return Hasher.TrySubmit(password, storedHash, [this](const std::string& hash) { Answers.push_back(hash); });
    }

    bool AwaitThat(const std::function<bool(int heldHashes)>& done) { return Hashing.AwaitThat(done); }

    std::vector<std::string> Answers;
    HeldHashing Hashing{HeldHashing::Holds::NewHashes};
    PasswordHasher Hasher{Hashing.Function(), Threads, Hashing.Poster()};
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

TEST_F(PasswordHasherTest, TheOwnersAndTheOthersChecksTakeTurnsAndAnOwnerWhoFindsTheirLineFullWaitsWithTheOthers)
{
    HeldHashing hashing(HeldHashing::Holds::Everything);
    PasswordHasher hasher(hashing.Function(), 1, hashing.Poster());
    std::vector<std::string> answers;
    const auto submit = [&](const std::string& password, PasswordHasher::Standing standing) {
        return hasher.TrySubmit(
            password, "hash of " + password, [&answers, password](const std::string&) { answers.push_back(password); },
            standing);
    };
    ASSERT_TRUE(submit("first", PasswordHasher::Standing::Anyone));
    ASSERT_TRUE(hashing.AwaitThat([](int held) { return held == 1; }));
    for (int other = 0; other < 3; ++other) {
        ASSERT_TRUE(submit(fmt::format("other {}", other), PasswordHasher::Standing::Anyone));
    }
    int owners = 0;
    while (owners < 10'000 && submit(fmt::format("owner {}", owners), PasswordHasher::Standing::KnownOwner)) {
        ++owners;
    }
    ASSERT_LT(owners, 10'000) << "Owners' checks should wait in a bounded line";
    // Those that found their own line full filled the others' line, which is as long.
    EXPECT_FALSE(submit("refused", PasswordHasher::Standing::Anyone));
    const int ownersRoom = (owners + 3) / 2;

    hashing.Hold(HeldHashing::Holds::Nothing);
    ASSERT_TRUE(hashing.AwaitThat([&](int) { return answers.size() == 4 + static_cast<std::size_t>(owners); }));
    EXPECT_THAT(std::vector(answers.begin(), answers.begin() + 10),
                testing::ElementsAre("first", "owner 0", "other 0", "owner 1", "other 1", "owner 2", "other 2",
                                     "owner 3", fmt::format("owner {}", ownersRoom), "owner 4"));
}

TEST_F(PasswordHasherTest, HashingThreadsGiveWayToEveryOtherThread)
{
    std::promise<int> priority;
    PasswordHasher hasher(
        [&priority](const std::string&, const std::string&) {
            priority.set_value(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())));
            return std::string("hash");
        },
        1, [](const std::function<void()>& action) { action(); });
    ASSERT_TRUE(hasher.TrySubmit("secret", "", [](const std::string&) {}));
    EXPECT_EQ(priority.get_future().get(), 19);
}

/// The real Argon2id, on one thread, at the server's own cost unless a test says otherwise.
class Argon2idTest : public testing::Test {
protected:
    static constexpr int ServersKibibytes = 19456;

    /// The hash, or the empty text for a wrong password. The completion runs on the hashing thread.
    std::string Hash(const std::string& password, const std::string& storedHash = "")
    {
        std::promise<std::string> answer;
        const bool accepted =
            Hasher.TrySubmit(password, storedHash, [&answer](const std::string& hash) { answer.set_value(hash); });
        return accepted ? answer.get_future().get() : "not accepted";
    }

    static long PageFaults()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    }

    PasswordHasher Hasher{ServersKibibytes, 1, [](const std::function<void()>& action) { action(); }};
};

TEST_F(Argon2idTest, AHashingThreadFillsTheSameMemoryForEveryHash)
{
    // Memory that is mapped anew for each hash is faulted in page by page, a fault for each 4 KiB.
    constexpr long PagesOfAHash = ServersKibibytes / 4;
    const std::string hash = Hash("secret");
    ASSERT_THAT(hash, testing::StartsWith(fmt::format("$argon2id$v=19$m={},t=2,p=1$", ServersKibibytes)));

    const long faultsBefore = PageFaults();
    EXPECT_EQ(Hash("secret", hash), hash);
    EXPECT_EQ(Hash("a guess", hash), "");
    EXPECT_NE(Hash("secret"), hash) << "Each hash should have a salt of its own";
    EXPECT_LT(PageFaults() - faultsBefore, PagesOfAHash / 10)
        << "The hashing thread should keep its memory from one hash to the next";
}

TEST_F(Argon2idTest, StoredHashesCheckWhateverTheirCost)
{
    // As the server stored them before, at another cost than today's.
    const std::string earlier =
        "$argon2id$v=19$m=8,t=2,p=1$jARsmpdVVfqdQuLl7bODdw$XK1nku4vU4vBbOaeBq2xHSukyItdIC3iBKK1KVHNUaU";
    const std::string today = Hash("secret");
    const struct {
        std::string Password;
        std::string Stored;
        bool Matches;
    } cases[] = {
        {"old secret", earlier, true},
        {"old secret ", earlier, false},
        {"secret", today, true},
        {"Secret", today, false},
        {"old secret", "$argon2i$v=19$m=8,t=2,p=1$jARsmpdVVfqdQuLl7bODdw$XK1nku4vU4vBbOaeBq2xHSukyItdIC3iBKK1KVHNUaU",
         false},
        {"old secret", "$argon2id$v=19$m=8,t=2,p=1$jARsmpdVVfqdQuLl7bODdw$", false},
        {"old secret", "$argon2id$v=19$m=8,t=2$jARsmpdVVfqdQuLl7bODdw$XK1nku4vU4vBbOaeBq2xHSukyItdIC3iBKK1KVHNUaU",
         false},
        {"old secret", "$argon2id$v=19$m=8,t=3,p=1$jARsmpdVVfqdQuLl7bODdw$XK1nku4vU4vBbOaeBq2xHSukyItdIC3iBKK1KVHNUaU",
         false},
        {"old secret", "plain text", false},
    };
    for (const auto& [password, stored, matches] : cases) {
        EXPECT_EQ(Hash(password, stored), matches ? stored : "") << password << " against " << stored;
    }
}

} // namespace
} // namespace Pipstone
