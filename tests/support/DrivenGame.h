#pragma once

#include "drive/TablePlayer.h"
#include "support/TemporaryFolder.h"

#include <sys/types.h>

#include <cstdio>

namespace Pipstone {

/// The answer to pipstone-drive's "state".
struct DrivenState {
    std::string Screen;
    std::vector<std::string> Panels;
    std::vector<VisibleObject> Objects;

    bool HasPanel(std::string_view name) const;
    /// The topmost visible object of that name, or null.
    const VisibleObject* Find(std::string_view name) const;
    bool ShowsText(std::string_view text) const;
    /// The text of the topmost visible object of that name, or the empty text.
    std::string TextOf(std::string_view name) const;
    /// The balance that the coin panel shows, or -1 while it shows none.
    int Coins() const;
};

/// The real game in a process of its own, played through pipstone-drive, with an empty data folder. The test fails
/// when the game reports an error, crashes or leaks.
class DrivenGame {
public:
    /// `command` is a program beside the test's own, and what it takes ahead of the game's options.
    explicit DrivenGame(std::vector<std::string> arguments = {}, std::vector<std::string> command = {"pipstone-drive"});
    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;
    ~DrivenGame() { Quit(); }

    /// Starts it again on the same data folder.
    void Start();
    void Quit();
    /// Ends it as `kill -9` does.
    void Kill();

    /// Throws when the game refuses the command.
    void Do(const std::string& command);
    void Step(Seconds span);
    /// Taps the named object, and lets a transition pass.
    void Tap(const std::string& name);
    DrivenState State();
    /// The text that the game has copied last.
    std::string Clipboard();
    /// From now on, errors that contain this text do not fail the test.
    void Tolerate(std::string error) { m_Tolerated.push_back(std::move(error)); }

    /// Steps until that screen is the active one, and lets it open.
    [[nodiscard]] bool Reaches(std::string_view screen, Seconds limit = 15s);
    /// Makes the next gesture at the table, if any, and lets half a second pass. Gives the state before it.
    DrivenState PlayAMoment(PlayStyle style = PlayStyle::Taps);
    /// Plays until that screen is the active one.
    [[nodiscard]] bool PlaysUntil(std::string_view screen, PlayStyle style = PlayStyle::Taps);
    /// Plays the tutorial that a first start opens to its victory, and goes home. Fails the test where it stops.
    void FinishTutorial();

    const std::string& DataFolder() const { return m_Folder.Path(); }

private:
    std::string Ask(const std::string& command);
    int Wait();

    TemporaryFolder m_Folder;
    std::vector<std::string> m_Arguments;
    std::vector<std::string> m_Tolerated;
    pid_t m_Process = 0;
    std::FILE* m_Commands = nullptr;
    std::FILE* m_Answers = nullptr;
};

} // namespace Pipstone
