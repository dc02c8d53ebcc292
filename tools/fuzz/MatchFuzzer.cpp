/*
 * Runs an online match in which the peer's messages can be forged, and looks for errors that are
 * not plain refusals. The first line sets the match up; after that `Receive` feeds text to the
 * communicator, while `PlayHonestly` moves whichever side is due. Both use `m_Index`, so honest
 * peer turns and forged lines with "#" draw on one sequence.
 */
#include "GameFuzzer.h"
#include "base/Text.h"
#include "online/backend/FirebaseDB.h"
#include "online/match/FirebaseCommunicator.h"
#include "platform/Reachability.h"
#include "support/MatchTest.h"

namespace Pipstone {
namespace {

using enum BoardPlayerType;

/// Plays a match against a peer that sends the input. The first line picks the mode and the deal. In each further
/// line "#" stands for the next index, and a line of "+" signs is as many honest turns, to get deep into the match.
class MatchFuzzer : public GameFuzzer<MatchTest> {
public:
    void Try(const std::string& input)
    {
        const std::vector<std::string> lines = Split(input, '\n');
        Begin(lines.front());
        for (const std::string& line : std::span(lines).subspan(1)) {
            if (line.starts_with('+')) {
                std::ranges::for_each(line, [this](char) { PlayHonestly(); });
            } else {
                Receive(line);
            }
        }
        StepFrames(5);
        // A logged error is excused if it contains one of these; any other fails the expectation,
        // which throws.
        ExpectNoErrorsBut("Empty movement|not possess|No valid bone|cannot draw|other player fail");
    }

private:
    void Begin(const std::string& setup)
    {
        constexpr std::array Modes{DominoMode::Draw, DominoMode::Block, DominoMode::AllFives};
        // One hash makes all the choices, so a line gives the same match each time. 100007 is odd,
        // which picks `RemoteRandom`, passes 7 as the last argument, and leaves 2 when divided by
        // three, which picks `AllFives`.
        const std::size_t choice = std::hash<std::string>()(setup);
        GameParams params = OnlineMatch(choice % 2 == 0 ? MatchType::RemoteFriend : MatchType::RemoteRandom,
                                        EAdvType::Remote, static_cast<int>(choice % 100'000));
        params.DominoMode = Modes.at(choice % Modes.size());
        Reachability::Force(false);
        FirebaseDB::Initialize();
        FirebaseCommunicator::Instance().Connect("Local", "Remote");
        Store().InitializeWithParams(params);
        StepFrames(2);
    }

    void Receive(const std::string& line)
    {
        // With `m_Index` at 4, "#;2" is sent as "4;2" and the index becomes 5. A line without "#"
        // leaves the index alone, so the input can repeat or skip one.
        const std::string text = line.starts_with('#') ? std::to_string(m_Index++) + line.substr(1) : line;
        FirebaseCommunicator::Instance().OnLocalReceivedMsg(text);
        StepFrames(1);
    }

    void PlayHonestly()
    {
        StepFrames(2);
        if (Store().AwaitsAction(Player1)) {
            ActAtRandom();
        } else if (Store().AwaitsAction(Player2)) {
            // The peer's honest turn takes the same way in as a forged line.
            Receive("#;" + RandomCommand());
        } else if (Store().GameActive() && Store().RoundFinished()) {
            Store().AnnounceGameEnd();
            StepFrames(2);
            Dispatcher::Dispatch(GameClosedRoundResults{});
            Receive("#;2");
        }
    }

    int m_Index = 0;
};

} // namespace
} // namespace Pipstone

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made anew for each input, so that the index starts at 0 again.
    Pipstone::MatchFuzzer().Try({data, data + size});
    return 0;
}
