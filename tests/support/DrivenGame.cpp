/*
 * Runs the game as a child process and plays it over two pipes, one for command lines and one for
 * JSON answers. `Ask` sends a line and waits for the answer, so there is never more than one
 * command under way. `Do` and `State` build on it, and the playing methods alternate between
 * looking at the state, acting and letting time pass. `Quit` and `Kill` both end in `Wait`, which
 * closes the pipes, and `Start` makes new ones.
 */
#include "support/DrivenGame.h"

#include "base/Json.h"
#include "base/Numbers.h"
#include "support/Programs.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <fstream>

namespace Pipstone {
namespace {

// Four minutes for a single answer, after which `Ask` kills the game.
constexpr int AnswerPatienceMs = 240'000;

// Adds no fields to `VisibleObject`, so `State` can copy the records into plain objects without
// losing anything.
struct ObjectRecord : VisibleObject {
    void Describe(JsonArchive& json)
    {
        std::vector<float> rect;
        json.Field("name", Name);
        json.Field("text", Text);
        json.Field("input", TakesInput);
        json.Field("rect", rect);
        // The corner comes first and then the size: [10, 20, 30, 40] is 30 wide and 40 high. `at`
        // throws if there are fewer than four numbers.
        Corner = {rect.at(0), rect.at(1)};
        Size = {rect.at(2), rect.at(3)};
    }
};

// Serves both callers of `Ask`: `Do` looks at `Ok` and `Error`, and `State` at the other fields.
struct Answer {
    bool Ok = false;
    std::string Error;
    std::string Screen;
    std::vector<std::string> Panels;
    std::vector<ObjectRecord> Objects;
    std::vector<std::string> Errors;

    void Describe(JsonArchive& json)
    {
        json.Field("ok", Ok);
        json.Field("error", Error);
        json.Field("screen", Screen);
        json.Field("panels", Panels);
        json.Field("objects", Objects);
        json.Field("errors", Errors);
    }
};

} // namespace

bool DrivenState::HasPanel(std::string_view name) const
{
    return std::ranges::count(Panels, name) > 0;
}

const VisibleObject* DrivenState::Find(std::string_view name) const
{
    // Searches from the back, where the topmost objects are. The result points into `Objects`, and
    // is valid only as long as this state is.
    const auto found = std::ranges::find(Objects.rbegin(), Objects.rend(), name, &VisibleObject::Name);
    return found == Objects.rend() ? nullptr : &*found;
}

bool DrivenState::ShowsText(std::string_view text) const
{
    return std::ranges::any_of(
        Objects, [&](const VisibleObject& object) { return object.Text.find(text) != std::string::npos; });
}

std::string DrivenState::TextOf(std::string_view name) const
{
    const VisibleObject* object = Find(name);
    return object ? object->Text : "";
}

int DrivenState::Coins() const
{
    std::string count = TextOf("CountLabel");
    // "1,250" has to lose its comma to be read as 1250.
    std::erase(count, ',');
    return ParseNumber(count).value_or(-1);
}

DrivenGame::DrivenGame(std::vector<std::string> arguments, std::vector<std::string> command)
    : m_Arguments(std::move(arguments))
{
    // Goes by the place of the test's own program, so the working directory does not matter.
    command.front() = std::filesystem::read_symlink("/proc/self/exe").replace_filename(command.front());
    command.insert(command.end(), {"--data-dir", DataFolder()});
    m_Arguments.insert(m_Arguments.begin(), command.begin(), command.end());
    // A game that has crashed should fail the test, and not end it.
    std::signal(SIGPIPE, SIG_IGN);
    Start();
}

void DrivenGame::Start()
{
    std::array<int, 2> commands{};
    std::array<int, 2> answers{};
    // The flag keeps the parent's ends out of the game. If it held the writing end of its own
    // commands, it would never see them end.
    if (pipe2(commands.data(), O_CLOEXEC) != 0 || pipe2(answers.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("Cannot make the pipes to " + m_Arguments[0]);
    }
    m_Process = Spawn(m_Arguments, {.Input = commands[0], .Output = answers[1]});
    // The parent lets go of the game's ends. If it kept the writing end of the answers, `fgets`
    // would not notice that the game is gone.
    close(commands[0]);
    close(answers[1]);
    m_Commands = fdopen(commands[1], "w");
    m_Answers = fdopen(answers[0], "r");
}

void DrivenGame::Quit()
{
    // `Wait` sets this to 0, so the destructor does nothing after a `Kill` or an earlier `Quit`.
    if (m_Process != 0) {
        // Asks for the state first, so that errors since the last look still fail the test. No
        // exception may leave here, since the destructor calls this.
        EXPECT_NO_THROW(State(); Do("quit"));
        EXPECT_EQ(Wait(), 0) << "The game did not end cleanly";
    }
}

void DrivenGame::Kill()
{
    kill(m_Process, SIGKILL);
    Wait();
}

void DrivenGame::Do(const std::string& command)
{
    if (const auto answer = FromJson<Answer>(Ask(command)); !answer.Ok) {
        throw std::runtime_error(command + ": " + answer.Error);
    }
}

void DrivenGame::Step(Seconds span)
{
    Do(fmt::format("step {}", span.count()));
}

void DrivenGame::Tap(const std::string& name)
{
    Do("tap " + name);
    Step(0.5s);
}

DrivenState DrivenGame::State()
{
    auto answer = FromJson<Answer>(Ask("state"));
    for (const std::string& tolerated : m_Tolerated) {
        std::erase_if(answer.Errors, [&](const std::string& error) { return error.find(tolerated) != error.npos; });
    }
    EXPECT_THAT(answer.Errors, testing::IsEmpty());
    return {answer.Screen, answer.Panels, {answer.Objects.begin(), answer.Objects.end()}};
}

std::string DrivenGame::Clipboard()
{
    const std::string path = DataFolder() + "/clipboard.txt";
    Do("paste " + path);
    std::string text;
    // Reads up to a null character and not to the end of a line, so that a text of several lines
    // comes whole.
    std::getline(std::ifstream(path), text, '\0');
    return text;
}

bool DrivenGame::Reaches(std::string_view screen, Seconds limit)
{
    for (Seconds waited{}; waited <= limit; waited += 0.5s) {
        const bool reached = State().Screen == screen;
        // Also taken once the screen is there, which is what lets it open. With the limit of 15 s
        // it looks up to 31 times, from 0 to 15 s.
        Step(0.5s);
        if (reached) {
            return true;
        }
    }
    return false;
}

DrivenState DrivenGame::PlayAMoment(PlayStyle style)
{
    DrivenState state = State();
    // Gestures are made only on screens whose name begins with "Game". On others the moment just
    // passes.
    if (const std::optional<Gesture> gesture =
            state.Screen.starts_with("Game") ? NextGesture(state.Objects, style) : std::nullopt) {
        const auto [from, to] = *gesture;
        Do(to ? fmt::format("drag {} {} {} {}", from.X, from.Y, to->X, to->Y)
              : fmt::format("tap {} {}", from.X, from.Y));
    }
    Step(0.5s);
    return state;
}

void DrivenGame::FinishTutorial()
{
    // A failed `ASSERT_TRUE` returns from this method alone, and the calling test goes on.
    ASSERT_TRUE(Reaches("Game"));
    ASSERT_TRUE(PlaysUntil("NoBetGameResults"));
    EXPECT_TRUE(State().ShowsText("Victory!"));
    Step(8s);
    Do("home");
    ASSERT_TRUE(Reaches("Main"));
}

bool DrivenGame::PlaysUntil(std::string_view screen, PlayStyle style)
{
    // 7200 moments of half a second are 3600 s of the game's time.
    constexpr int MomentsInAnHour = 7200;
    for (int moment = 0; moment < MomentsInAnHour; ++moment) {
        if (PlayAMoment(style).Screen == screen) {
            return true;
        }
    }
    return false;
}

std::string DrivenGame::Ask(const std::string& command)
{
    // If the game has ended, it is the missing answer below that tells, and not this write.
    std::fputs((command + "\n").c_str(), m_Commands);
    std::fflush(m_Commands);
    // The game writes nothing but answers, so nothing of this one is buffered yet. A game that has hung fails the test
    // here, long after any step of a busy machine would have answered.
    pollfd answers{.fd = fileno(m_Answers), .events = POLLIN};
    // Gives 0 only when the time is up. A closed pipe also ends the wait, and is then noticed by
    // `fgets`.
    if (poll(&answers, 1, AnswerPatienceMs) == 0) {
        kill(m_Process, SIGKILL);
        throw std::runtime_error("The game stopped answering during: " + command);
    }
    std::string line;
    // One call reads at most 4095 characters, so a longer answer is joined from pieces until its
    // line ends.
    for (std::array<char, 4096> piece{}; !line.ends_with('\n'); line += piece.data()) {
        if (!std::fgets(piece.data(), piece.size(), m_Answers)) {
            throw std::runtime_error("The game ended during: " + command);
        }
    }
    return line;
}

int DrivenGame::Wait()
{
    // Closed before the wait, so that the game sees the end of its commands. The answers stay open
    // until it has ended, so that it can still write.
    std::fclose(m_Commands);
    int status = 0;
    waitpid(std::exchange(m_Process, 0), &status, 0);
    std::fclose(m_Answers);
    // The raw status: 0 means that the game exited by itself with code 0, and a signal gives
    // another value.
    return status;
}

} // namespace Pipstone
