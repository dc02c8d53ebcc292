#include "drive/Driver.h"
#include "drive/HeldElsewhere.h"
#include "platform/Reachability.h"
#include "shell/startup/Bootstrap.h"
#include "shell/startup/DataFolderClaim.h"
#include "shell/startup/LaunchOptions.h"

#include <fmt/core.h>

#include <iostream>

using namespace Pipstone;

namespace {

constexpr int PatienceMs = 60'000;

} // namespace

int main(int argc, char** argv)
try {
    const auto parsed = LaunchOptions::Parse(argc, argv, DisplayMode::Headless);
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    LaunchOptions options = std::get<LaunchOptions>(parsed);
    // The server is another process, maybe on a busy machine, where an answer can take seconds. The stepped clock waits
    // that long for it before it moves on, or the game would take a slow machine for a lost connection. Ahead of the
    // caller's own settings, so that a `--set` still decides.
    options.Assignments.insert(options.Assignments.begin(), fmt::format("SteppedClockPatienceMs={}", PatienceMs));
    const Application application(options.Display);
    Clock::UseSteppedTime(Clock::UtcTicks());
    options.Apply();
    Reachability::Force(options.Server.has_value());

    const std::unique_ptr<SingleInstance> instance = ClaimDataFolder(options.Link);
    if (!instance) {
        return 0;
    }

    std::optional<HeldElsewhereMarks> heldOnPurpose;
    if (options.HeldOnPurpose) {
        heldOnPurpose.emplace(*options.HeldOnPurpose);
    }
    Driver driver;
    Bootstrap::Launch();
    driver.ServeStandardInput();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pipstone-drive: " << error.what() << '\n';
    return 1;
}
