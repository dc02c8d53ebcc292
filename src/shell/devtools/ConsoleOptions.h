#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Pipstone {

/// A button of the developer console.
struct ConsoleOption {
    std::string Name;
    std::function<void()> Run;
};

/// The shortcuts that testers use to reach a state of the game, in the order in which they are shown.
std::vector<ConsoleOption> ConsoleOptions();

/// Logs the action log of the match's board. Gives false when there is no board.
bool LogBoard();

} // namespace Pipstone
