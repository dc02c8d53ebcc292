#include "server/accounts/PasswordHasher.h"

#include "support/HeldHashing.h"

#include <gmock/gmock.h>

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

TEST_F(PasswordHasherTest, AKnownOwnersCheckGoesBeforeALineOfOthersThatIsFull)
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
    int waiting = 0;
    while (waiting < 1000 && submit("another", PasswordHasher::Standing::Anyone)) {
        ++waiting;
    }
    EXPECT_LT(waiting, 1000) << "Others' checks should wait in a bounded line";

    EXPECT_TRUE(submit("owner", PasswordHasher::Standing::KnownOwner));
    hashing.Hold(HeldHashing::Holds::Nothing);
    EXPECT_TRUE(hashing.AwaitThat([&](int) { return answers.size() == 2 + static_cast<std::size_t>(waiting); }));
    answers.resize(2);
    EXPECT_THAT(answers, testing::ElementsAre("first", "owner"));
}

} // namespace
} // namespace Pipstone
