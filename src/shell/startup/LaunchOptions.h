#pragma once

#include "engine/Application.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Pipstone {

/// The command line of the game, with a window or without.
struct LaunchOptions {
    DisplayOptions Display;
    std::string DataFolder;
    std::optional<std::string> Server;
    std::optional<std::uint64_t> Seed;
    std::vector<std::string> Assignments;
    std::optional<std::string> Link;
    bool Verbose = false;
    /// Driven only: a file in which a test counts the requests that it keeps waiting on purpose.
    std::optional<std::string> HeldOnPurpose;

    /// The options, or the exit status after help or a complaint has been printed.
    static std::variant<LaunchOptions, int> Parse(int argc, char** argv, DisplayMode mode);

    /// Sets up the data folder, the settings and the random source of a run. Throws with a message for the player.
    void Apply() const;
};

} // namespace Pipstone
