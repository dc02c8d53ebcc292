#pragma once

#include "base/Signal.h"

#include <map>
#include <string>
#include <vector>

namespace Pipstone {

/// Carries out the commands of pipstone-drive on the running game.
class Driver {
public:
    Driver();

    /// Answers commands until they end or the game quits, and then lets the game finish.
    void ServeStandardInput();

private:
    /// Answers one command with one line of JSON.
    std::string Execute(const std::string& line);
    std::string State();
    void AddInputCommands();
    void AddDeviceCommands();
    void AddTestCommands();

    /// A command gets the rest of its line, and throws to refuse it.
    std::map<std::string, std::function<void(const std::string&)>> m_Commands;
    std::vector<std::string> m_Errors;
    Subscription m_LoggedErrors;
    Subscription m_CrashReports;
};

} // namespace Pipstone
