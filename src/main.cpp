/*
 * Starts the game in a fixed order: the options are parsed and applied, the data folder is
 * claimed, and only then is the game launched and its window run.
 */
#include "platform/LocalNotifications.h"
#include "shell/startup/Bootstrap.h"
#include "shell/startup/DataFolderClaim.h"
#include "shell/startup/LaunchOptions.h"

#include <iostream>

using namespace Pipstone;

int main(int argc, char** argv)
try {
    const auto parsed = LaunchOptions::Parse(argc, argv, DisplayMode::Window);
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    const auto& options = std::get<LaunchOptions>(parsed);
    const Application application(options.Display);
    options.Apply();

    const std::unique_ptr<SingleInstance> instance = ClaimDataFolder(options.Link);
    // Without the claim nothing is launched, yet the process ends as a success.
    if (!instance) {
        return 0;
    }
    const Subscription raising = instance->LinkHandedOver().Subscribe(Application::RaiseWindow);
    // A click on a reminder starts the game as it was started now, but with a link of its own.
    std::vector<std::string> command(argv, argv + argc);
    // Drops every argument equal to the link, so that a later click does not bring this start's
    // link back.
    std::erase(command, options.Link);
    LocalNotifications::Enable(std::move(command));

    Bootstrap::Launch();
    Application::RunWindow();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pipstone: " << error.what() << '\n';
    return 1;
}
