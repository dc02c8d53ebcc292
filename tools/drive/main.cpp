#include "drive/Driver.h"
#include "platform/Reachability.h"
#include "shell/startup/Bootstrap.h"
#include "shell/startup/DataFolderClaim.h"
#include "shell/startup/LaunchOptions.h"

#include <iostream>

using namespace Pipstone;

int main(int argc, char** argv)
try {
    const auto parsed = LaunchOptions::Parse(argc, argv, DisplayMode::Headless);
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    const auto& options = std::get<LaunchOptions>(parsed);
    const Application application(options.Display);
    Clock::UseSteppedTime(Clock::UtcTicks());
    options.Apply();
    Reachability::Force(options.Server.has_value());

    const std::unique_ptr<SingleInstance> instance = ClaimDataFolder(options.Link);
    if (!instance) {
        return 0;
    }

    Driver driver;
    Bootstrap::Launch();
    driver.ServeStandardInput();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pipstone-drive: " << error.what() << '\n';
    return 1;
}
