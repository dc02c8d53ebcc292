#include "server/accounts/PasswordHasher.h"

#include "support/HeldHashing.h"

#include <fmt/core.h>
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

} // namespace
} // namespace Pipstone
