#include "server/accounts/PasswordHasher.h"

#include "support/HeldHashing.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <optional>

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
    PasswordHasher Hasher{Hashing.Function(), Threads, Hashing.Poster(), Hashing.Timer(), Hashing.Network()};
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
    PasswordHasher hasher(hashing.Function(), 1, hashing.Poster(), hashing.Timer(), hashing.Network());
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
    // Those that found their own line full filled the others' line.
    EXPECT_FALSE(submit("refused", PasswordHasher::Standing::Anyone));

    hashing.Hold(HeldHashing::Holds::Nothing);
    ASSERT_TRUE(hashing.AwaitThat([&](int) { return answers.size() == 4 + static_cast<std::size_t>(owners); }));
    // After the others comes the first owner who waited with them, between the owners' own.
    EXPECT_THAT(std::vector(answers.begin(), answers.begin() + 10),
                testing::ElementsAre("first", "owner 0", "other 0", "owner 1", "other 1", "owner 2", "other 2",
                                     "owner 3", testing::Not(testing::AnyOf("owner 4", "owner 5")), "owner 4"));
    EXPECT_THAT(answers[8], testing::StartsWith("owner "));
}

TEST(PasswordHasherLinesTest, ALineHoldsWhatWouldBeAnsweredWithinTheGamesLimitAtThePaceOfTheLatestHashes)
{
    using namespace std::chrono_literals;
    const struct {
        std::chrono::milliseconds HashTakes;
        int Threads;
        int Cores;
        bool IsNetworkBusy;
        double IdleCores;
        int AtOnce;
        int Checks;
        int OwnersChecks;
        int NewHashes;
    } cases[] = {
        // 12 s of hashing on each thread for a check, which waits for as many of the other line's as it finds there;
        // new hashes give way to checks and take half of that, the thread that takes only checks left out.
        {25ms, 4, 64, false, 0, 4, 4 * 480, 4 * 240, 3 * 240},
        {400ms, 4, 64, false, 0, 4, 4 * 30, 4 * 15, 3 * 15},
        // Slower than the game waits: still one for each thread, so that sign-ins go on.
        {20s, 2, 64, false, 0, 2, 2, 2, 1},
        // However quick, the lines are bounded.
        {0ms, 3, 64, false, 0, 3, 4096, 4096, 4096},
        // While the network thread is busy, the hashes leave it a core of its own, and the lines follow, as long as
        // the cores had idle time for at least half of the hashes that run at once while the hashes were quiet.
        {25ms, 3, 2, true, 0.6, 1, 480, 240, 240},
        // Timed alone, 3 hashes at once on 2 cores take half as long again each.
        {25ms, 3, 2, false, 0.6, 3, 3 * 320, 3 * 160, 2 * 160},
        // Beside other programs that kept the cores busy, what the hashes left would go to those: every thread hashes.
        {25ms, 3, 2, true, 0.4, 3, 3 * 320, 3 * 160, 2 * 160},
        {25ms, 4, 3, true, 0, 4, 4 * 360, 4 * 180, 3 * 180},
        {25ms, 3, 4, true, 0, 3, 1440, 720, 480},
        // Until a hash at the lowest priority has been timed, it is taken to get what the cores left idle while the
        // hashes were quiet, less what those at normal priority take: here half a core, a hash in 50 ms.
        {25ms, 3, 2, true, 1.5, 1, 480 + 240, 240 + 120, 240 + 120},
        {25ms, 3, 2, true, 1, 1, 480, 240, 240},
    };
    for (const auto& [hashTakes, threads, cores, isNetworkBusy, idleCores, atOnce, checks, ownersChecks, newHashes] :
         cases) {
        SCOPED_TRACE(fmt::format("{} ms a hash on {} threads and {} cores, the network thread {}, {} cores idle",
                                 hashTakes.count(), threads, cores, isNetworkBusy ? "busy" : "idle", idleCores));
        HeldHashing hashing(HeldHashing::Holds::Nothing, hashTakes, cores);
        hashing.KeepNetworkBusy(isNetworkBusy);
        hashing.LeaveIdle(idleCores);
        PasswordHasher hasher(hashing.Function(), threads, hashing.Poster(), hashing.Timer(), hashing.Network());
        int answers = 0;
        const auto submit = [&](const std::string& storedHash, PasswordHasher::Standing standing) {
            return hasher.TrySubmit("secret", storedHash, [&answers](const std::string&) { ++answers; }, standing);
        };
        // One at a time, so that each is timed alone.
        for (int hash = 1; hash <= 16; ++hash) {
            ASSERT_TRUE(submit("hash of secret", PasswordHasher::Standing::Anyone));
            ASSERT_TRUE(hashing.AwaitThat([&](int) { return answers == hash; }));
        }
        hashing.Pass(2s);
        hashing.Hold(HeldHashing::Holds::Everything);
        for (int thread = 0; thread < atOnce; ++thread) {
            ASSERT_TRUE(submit("hash of secret", PasswordHasher::Standing::Anyone));
        }
        if (!hashing.AwaitThat([&](int held) { return held == atOnce; })) {
            ADD_FAILURE() << "Not as many hashes at once as expected";
            hashing.Hold(HeldHashing::Holds::Nothing);
            continue;
        }

        const auto taken = [&](const std::string& storedHash, PasswordHasher::Standing standing) {
            int count = 0;
            while (count < 10'000 && submit(storedHash, standing)) {
                ++count;
            }
            return count;
        };
        EXPECT_EQ(taken("hash of secret", PasswordHasher::Standing::Anyone), checks);
        EXPECT_EQ(taken("hash of secret", PasswordHasher::Standing::KnownOwner), ownersChecks)
            << "The owners' own line";
        EXPECT_EQ(taken("", PasswordHasher::Standing::Anyone), newHashes);
        hashing.Hold(HeldHashing::Holds::Nothing);
    }
}

TEST(PasswordHasherLinesTest, ALineLeavesTheNetworkThreadTheTimeThatItTakesToSendTheAnswersOfHashesDone)
{
    using namespace std::chrono_literals;
    constexpr int LineThreads = 4;
    HeldHashing hashing(HeldHashing::Holds::Nothing, 25ms);
    PasswordHasher hasher(hashing.Function(), LineThreads, hashing.Poster(), hashing.Timer(), hashing.Network());
    int answers = 0;
    const auto submit = [&] {
        return hasher.TrySubmit("secret", "hash of secret", [&answers](const std::string&) { ++answers; });
    };
    for (int hash = 1; hash <= 16; ++hash) {
        ASSERT_TRUE(submit());
        ASSERT_TRUE(hashing.AwaitThat([&](int) { return answers == hash; }));
    }
    // A hash is done, and its answer has waited 9 s for the network thread, which leaves 3 s for the hashes.
    ASSERT_TRUE(submit());
    ASSERT_TRUE(hashing.AwaitUnanswered(0, 1));
    hashing.Hold(HeldHashing::Holds::Everything);
    for (int thread = 0; thread < LineThreads; ++thread) {
        ASSERT_TRUE(submit());
    }
    ASSERT_TRUE(hashing.AwaitUnanswered(LineThreads, 1));
    hashing.Pass(9s);
    int taken = 0;
    while (taken < 10'000 && submit()) {
        ++taken;
    }
    EXPECT_EQ(taken, LineThreads * 120);

    // 3 s later, none fit, and the line's 480 and one more go at four a 25 ms.
    hashing.Pass(3s);
    EXPECT_FALSE(submit());
    EXPECT_EQ(hasher.SecondsUntilRoom(false), 4);
    // Once the network thread has caught up, the line takes what the hashes alone allow.
    hashing.Hold(HeldHashing::Holds::Nothing);
    ASSERT_TRUE(hashing.AwaitThat([&](int) { return answers == 16 + 1 + LineThreads + taken; }));
    EXPECT_TRUE(submit());
}

TEST(PasswordHasherLinesTest, WhileTheHashesLeaveTheNetworkThreadACoreOneMoreTakesTheIdleTimeAndTheLinesCountItsPace)
{
    using namespace std::chrono_literals;
    using Holds = HeldHashing::Holds;
    HeldHashing hashing(Holds::Nothing, 25ms, 2);
    hashing.KeepNetworkBusy(true);
    hashing.LeaveIdle(1.5);
    std::optional<PasswordHasher> hasher(std::in_place, hashing.Function(), 3, hashing.Poster(), hashing.Timer(),
                                         hashing.Network());
    std::vector<std::string> answers;
    const auto submit = [&](const std::string& password) {
        return hasher->TrySubmit(password, "hash of " + password,
                                 [&answers, password](const std::string&) { answers.push_back(password); });
    };
    const auto taken = [&](std::string_view name) {
        int count = 0;
        while (count < 10'000 && submit(fmt::format("{} {}", name, count))) {
            ++count;
        }
        return count;
    };
    const auto answered = [&](std::size_t count) {
        return hashing.AwaitThat([&](int) { return answers.size() == count; });
    };
    for (std::size_t hash = 1; hash <= 16; ++hash) {
        ASSERT_TRUE(submit("alone"));
        ASSERT_TRUE(answered(hash));
    }
    // Quiet for a while, with half a core idle beside what one hash takes.
    hashing.Pass(2s);

    // On 2 cores, one hash at normal priority leaves the network thread a core, and one more takes its idle time.
    hashing.Hold(Holds::Everything);
    ASSERT_TRUE(submit("first"));
    ASSERT_TRUE(hashing.AwaitThat([](int held) { return held == 1; }));
    ASSERT_TRUE(submit("spare"));
    ASSERT_TRUE(hashing.AwaitThat([](int held) { return held == 2; })) << "The idle time should hash too";
    EXPECT_TRUE(hashing.IsAtTheLowestPriority("spare"));
    EXPECT_FALSE(hashing.IsAtTheLowestPriority("first"));

    // Done in 100 ms, it takes the job that the other thread would reach last.
    ASSERT_TRUE(submit("second"));
    ASSERT_TRUE(submit("last"));
    hashing.Pass(75ms);
    hashing.Release("spare");
    ASSERT_TRUE(hashing.AwaitThat([&](int held) { return answers.size() == 17 && held == 2; }));
    EXPECT_TRUE(hashing.IsAtTheLowestPriority("last"));
    EXPECT_FALSE(hashing.IsAtTheLowestPriority("second"));
    // 12 s at 25 ms a hash on the one thread and at 100 ms on the other, after the two that wait.
    EXPECT_EQ(taken("flood"), 480 + 120 - 2);

    // A job that the idle time is slow with is not left to it: the other thread hashes it when it gets there.
    hashing.Hold(Holds::AtTheLowestPriority);
    ASSERT_TRUE(answered(17 + 3 + 598));
    ASSERT_TRUE(submit("alone"));
    ASSERT_TRUE(answered(17 + 3 + 598 + 1));
    hashing.Hold(Holds::Everything);
    ASSERT_TRUE(submit("held"));
    ASSERT_TRUE(hashing.AwaitThat([](int held) { return held == 2; }));
    EXPECT_EQ(taken("late"), 480) << "A hash at the lowest priority that has taken 15 s should count for nothing";

    hashing.Hold(Holds::Nothing);
    ASSERT_TRUE(answered(17 + 3 + 598 + 1 + 1 + 480));
    hasher.reset();
    hashing.AwaitThat([](int) { return true; });
    EXPECT_EQ(answers.size(), 17 + 3 + 598 + 1 + 1 + 480) << "Each job should be answered once";
    EXPECT_EQ(std::ranges::count(answers, "last"), 1);
}

TEST(PasswordHasherLinesTest, TheNetworkThreadHandsOverAJobWhileTheTimesOfTheCoresAreRead)
{
    using namespace std::chrono_literals;
    HeldHashing hashing(HeldHashing::Holds::Nothing, 25ms, 2);
    std::atomic<bool> isReadSlow = false;
    std::promise<void> reading;
    std::promise<void> read;
    PasswordHasher::NetworkThread network = hashing.Network();
    network.IdleTime = [&, idleTime = network.IdleTime] {
        if (isReadSlow.exchange(false)) {
            reading.set_value();
            read.get_future().wait();
        }
        return idleTime();
    };
    PasswordHasher hasher(hashing.Function(), 2, hashing.Poster(), hashing.Timer(), std::move(network));
    int answers = 0;
    const auto submit = [&] {
        return hasher.TrySubmit("secret", "hash of secret", [&answers](const std::string&) { ++answers; });
    };

    hashing.Pass(1s);
    isReadSlow = true;
    ASSERT_TRUE(submit());
    ASSERT_EQ(reading.get_future().wait_for(10s), std::future_status::ready);
    auto handedOver = std::async(std::launch::async, [&] { return submit() && hasher.SecondsUntilRoom(false) > 0; });
    const bool isHandedOver = handedOver.wait_for(10s) == std::future_status::ready;
    read.set_value();
    EXPECT_TRUE(isHandedOver) << "The network thread should not wait for a file to be read";
    EXPECT_TRUE(handedOver.get());
    EXPECT_TRUE(hashing.AwaitThat([&](int) { return answers == 2; }));
}

TEST_F(PasswordHasherTest, HashingThreadsGiveWayToTheNetworkThreadWithoutStarvingBesideOtherPrograms)
{
    std::promise<int> priority;
    PasswordHasher hasher(
        [&priority](const std::string&, const std::string&) {
            priority.set_value(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())));
            return std::string("hash");
        },
        1, [](const std::function<void()>& action) { action(); });
    ASSERT_TRUE(hasher.TrySubmit("secret", "", [](const std::string&) {}));
    // Each step of niceness takes about a fifth off a thread's weight; past 3 it has less than half a normal one's, and
    // beside programs that keep the cores busy, sign-ins would take more than twice as long.
    EXPECT_THAT(priority.get_future().get(), testing::AllOf(testing::Gt(0), testing::Le(3)));
}

/// The real Argon2id, on one thread, at the server's own cost unless a test says otherwise.
class Argon2idTest : public testing::Test {
protected:
    static constexpr int ServersKibibytes = 19456;

    /// The hash, or the empty text for a wrong password. The completion runs on the hashing thread.
    std::string Hash(const std::string& password, const std::string& storedHash = "")
    {
        return HashWith(Hasher, password, storedHash);
    }

    static std::string HashWith(PasswordHasher& hasher, const std::string& password, const std::string& storedHash)
    {
        std::promise<std::string> answer;
        const bool accepted =
            hasher.TrySubmit(password, storedHash, [&answer](const std::string& hash) { answer.set_value(hash); });
        return accepted ? answer.get_future().get() : "not accepted";
    }

    static void RunHere(const std::function<void()>& action) { action(); }

    /// What the process has mapped, as the system counts it.
    static long MappedKibibytes()
    {
        constexpr std::string_view Label = "VmSize:";
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(Label)) {
                return std::stol(line.substr(Label.size()));
            }
        }
        return -1;
    }

    PasswordHasher Hasher{ServersKibibytes, 1, &RunHere};
};

TEST_F(Argon2idTest, EachHashGivesBackItsMemoryWhateverTheCostThatTheStoredHashNames)
{
    constexpr int StoredKibibytes = 4 * ServersKibibytes;
    std::string costlier;
    {
        PasswordHasher hasher(StoredKibibytes, 1, &RunHere);
        costlier = HashWith(hasher, "secret", "");
    }
    ASSERT_THAT(costlier, testing::StartsWith(fmt::format("$argon2id$v=19$m={},t=2,p=1$", StoredKibibytes)));
    const std::string hash = Hash("secret");
    ASSERT_THAT(hash, testing::StartsWith(fmt::format("$argon2id$v=19$m={},t=2,p=1$", ServersKibibytes)));
    EXPECT_NE(Hash("secret"), hash) << "Each hash should have a salt of its own";

    const long mappedBefore = MappedKibibytes();
    EXPECT_EQ(Hash("secret", costlier), costlier);
    EXPECT_EQ(Hash("a guess", costlier), "");
    EXPECT_EQ(Hash("secret", hash), hash);
    EXPECT_LT(MappedKibibytes() - mappedBefore, ServersKibibytes)
        << "A hashing thread should keep no more than the server's own cost, whatever it has checked";
}

TEST_F(Argon2idTest, StoredHashesCheckWhateverTheirCost)
{
    // As the server stored them before, at another cost than today's.
    const std::string earlier =
        "$argon2id$v=19$m=8,t=2,p=1$jARsmpdVVfqdQuLl7bODdw$XK1nku4vU4vBbOaeBq2xHSukyItdIC3iBKK1KVHNUaU";
    // Made by the build whose hashing threads kept their memory, at the server's cost.
    const std::string keptMemory =
        "$argon2id$v=19$m=19456,t=2,p=1$JNztkqCwHEdwDjuICqYWkw$5c1j4clxXsyW9AIt6dFenl9XQNpVm4cO6adWCrnZCig";
    const std::string today = Hash("secret");
    const struct {
        std::string Password;
        std::string Stored;
        bool Matches;
    } cases[] = {
        {"old secret", earlier, true},
        {"old secret ", earlier, false},
        {"made before", keptMemory, true},
        {"made before!", keptMemory, false},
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
