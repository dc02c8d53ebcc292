#include "support/SoundServer.h"

#include "support/DrivenGame.h"
#include "support/Programs.h"
#include "support/VirtualDisplay.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace Pipstone {
namespace {

class SoundServerTest : public testing::Test {
protected:
    void SetUp() override { Begin(SoundServerKind::PulseAudio); }

    void Begin(SoundServerKind kind)
    {
        if (const std::optional<std::string> missing = SoundServer::Missing(kind)) {
            GTEST_SKIP() << "No sound server to play into: " << *missing;
        }
        m_Server.emplace(kind);
    }

    /// Waits for the game's sound to reach the server, and gives the streams that it keeps open meanwhile.
    int StreamsOfTheMusic()
    {
        const int streams = m_Server->StreamsOnceThey([](int streams) { return streams > 0; });
        EXPECT_GT(streams, 0) << "No sound of the game reached the server";
        return streams;
    }

    /// Lets the game's sounds end, and gives the streams that it keeps open then, once they are no more than `most`.
    /// The server plays the sounds in its own time, and the game hears of their end only on a frame, so the game
    /// steps a frame at a time meanwhile.
    int StreamsOnceItsSoundsEnd(DrivenGame& game, int most = 1)
    {
        return m_Server->StreamsOnceThey([&](int streams) {
            game.Step(1s / 60.0);
            return streams <= most;
        });
    }

    std::optional<SoundServer> m_Server;
};

TEST_F(SoundServerTest, AMatchAndManyClicksLeaveOnlyTheMusicPlaying)
{
    DrivenGame game({"--sound", "--seed", "3"});
    ASSERT_TRUE(game.Reaches("Game"));
    EXPECT_EQ(StreamsOfTheMusic(), 1);
    ASSERT_NO_FATAL_FAILURE(game.FinishTutorial());
    EXPECT_EQ(StreamsOnceItsSoundsEnd(game), 1) << "The match left streams open";
    game.Do("open Settings");
    ASSERT_TRUE(game.Reaches("Settings"));
    const int before = m_Server->Streams();
    for (int tap = 1; tap <= 30; ++tap) {
        game.Tap("VibrationToggle");
        // As a player taps: each click has ended before the next, which may reuse what the last one left. Quicker taps
        // would only overlap.
        ASSERT_EQ(StreamsOnceItsSoundsEnd(game, before), before) << "The click of tap " << tap << " kept its stream";
    }
}

TEST_F(SoundServerTest, TheWindowOpensTheTutorialAndQuitsWhileTheServerIsFull)
{
    if (const std::optional<std::string> missing = VirtualDisplay::Missing()) {
        GTEST_SKIP() << "No display for the window: " << *missing;
    }
    const VirtualDisplay display;
    m_Server->Fill();
    const TemporaryFolder data;
    const pid_t game = Spawn(
        {std::filesystem::read_symlink("/proc/self/exe").replace_filename("pipstone"), "--data-dir", data.Path()});
    // The game starts its music before the first screen, and the tutorial opens after it.
    const auto inTheTutorial = [&] {
        std::string events;
        std::getline(std::ifstream(data.Path() + "/analytics.jsonl"), events, '\0');
        return events.find("OnBoardingStart") != std::string::npos;
    };
    EXPECT_TRUE(Eventually(inTheTutorial, 120s)) << "The game never opened the tutorial";
    EXPECT_TRUE(display.ShowsWindow("Pipstone"));

    // As a desktop ends it.
    kill(game, SIGTERM);
    int status = -1;
    const bool ended = Eventually([&] { return waitpid(game, &status, WNOHANG) == game; });
    if (!ended) {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    ASSERT_TRUE(ended) << "The game did not end when asked";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "The game ended with status " << status;
}

/// What can go wrong with a desktop's sound server while the game plays.
struct Trouble {
    const char* Name;
    SoundServerKind Server;
    void (SoundServer::*Cause)();
    /// Whether it is so before the game starts, or comes once the game plays into the server.
    bool FromTheStart;
    void (SoundServer::*Mend)();

    friend void PrintTo(const Trouble& trouble, std::ostream* out) { *out << trouble.Name; }
};

class SoundServerTroubleTest : public SoundServerTest, public testing::WithParamInterface<Trouble> {
protected:
    void SetUp() override { Begin(GetParam().Server); }
};

TEST_P(SoundServerTroubleTest, TheGamePlaysOnAndItsSoundComesBackWithTheServer)
{
    const Trouble& trouble = GetParam();
    if (trouble.FromTheStart) {
        ((*m_Server).*trouble.Cause)();
    }
    DrivenGame game({"--sound", "--seed", "4"});
    if (!trouble.FromTheStart) {
        ASSERT_TRUE(game.Reaches("Game"));
        StreamsOfTheMusic();
        ((*m_Server).*trouble.Cause)();
    }
    ASSERT_NO_FATAL_FAILURE(game.FinishTutorial());

    ((*m_Server).*trouble.Mend)();
    EXPECT_EQ(StreamsOfTheMusic(), 1);
}

constexpr auto PulseAudio = SoundServerKind::PulseAudio;
constexpr auto PipeWire = SoundServerKind::PipeWire;

// PipeWire refuses a stream only once some hundreds play into one output, which cost it gigabytes here.
INSTANTIATE_TEST_SUITE_P(
    , SoundServerTroubleTest,
    testing::Values(Trouble{"Full", PulseAudio, &SoundServer::Fill, true, &SoundServer::Drain},
                    Trouble{"Absent", PulseAudio, &SoundServer::Kill, true, &SoundServer::Start},
                    Trouble{"Killed", PulseAudio, &SoundServer::Kill, false, &SoundServer::Start},
                    Trouble{"Frozen", PulseAudio, &SoundServer::Freeze, false, &SoundServer::Resume},
                    Trouble{"PipeWireAbsent", PipeWire, &SoundServer::Kill, true, &SoundServer::Start},
                    Trouble{"PipeWireKilled", PipeWire, &SoundServer::Kill, false, &SoundServer::Start},
                    Trouble{"PipeWireFrozen", PipeWire, &SoundServer::Freeze, false, &SoundServer::Resume}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Pipstone
