#pragma once

#include "support/StartedGameTest.h"

#include <map>

namespace Pipstone {

/// A game that has finished one match and was closed in the middle of the next, and the files that it left.
class PlayedGameTest : public StartedGameTest {
protected:
    /// The bytes of each file, by its path in the data folder.
    using Files = std::map<std::string, std::string>;

    /// Matches the errors with which the game passes over a bad value.
    static constexpr const char* Refusals = "^Failed to load var|not found in the database";

    PlayedGameTest();

    const Files& SavedFiles() const { return m_SavedFiles; }
    /// The file with its text changed, below the encoding of a save if it has one.
    static std::string Edited(const std::string& bytes, const std::function<std::string(const std::string&)>& edit);

    /// Ends the run, and leaves these files alone in the data folder.
    void RestartWith(const Files& files);
    /// Runs start-up until a screen is open, which may be the tutorial's.
    [[nodiscard]] static bool Starts();
    /// Uses what was loaded: opens the screens that show it, and plays on in the saved match until it is won.
    static void LookAround();

private:
    static void GoHome();
    static void PlayAWhile();
    static void Win();

    Files m_SavedFiles;
};

} // namespace Pipstone
