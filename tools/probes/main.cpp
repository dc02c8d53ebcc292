/*
 * Runs one probe, chosen by name, either in a window or under commands read from standard input.
 * The name is checked before the options are parsed, and the Application exists before the options
 * are applied and the scene is built. Both ways share BuildScene, and differ in the clock, the
 * reachability and the loop that follows.
 */
#include "Probe.h"
#include "drive/Driver.h"
#include "framework/essentials/AssetBundleManager.h"
#include "platform/Reachability.h"
#include "shell/device/MyScreen.h"
#include "shell/devtools/ConsoleLog.h"
#include "shell/startup/LaunchOptions.h"

#include <iostream>

using namespace Pipstone;

namespace {

int PrintUsage()
{
    std::cerr << "Usage: pipstone-probes [--driven] PROBE [the game's options]\n"
                 "With --driven there is no window, and the commands of pipstone-drive are read.\nProbes:\n";
    for (const auto& [name, add] : KnownProbes()) {
        std::cerr << "  " << name << '\n';
    }
    return 2;
}

void BuildScene(const std::string& probe)
{
    ConsoleLog::Initialize();
    MyScreen::Initialize(static_cast<int>(Display::Size().X), static_cast<int>(Display::Size().Y));
    for (const char* bundle : {"ui", "bones"}) {
        AssetBundleManager::Instance()->LoadBundle(bundle);
    }
    // The lookup throws for an unknown name, which main has ruled out by then.
    KnownProbes().at(probe)(*InstantiateProbeTemplate("Probe.qml", SceneObject::Layer(CanvasLayer::Screens)));
}

} // namespace

int main(int argc, char** argv)
try {
    const bool isDriven = argc > 1 && std::string_view(argv[1]) == "--driven";
    // Parsing starts at the probe's name, which thus takes the place that a program's name has in
    // an ordinary argument list.
    const int nameAt = isDriven ? 2 : 1;
    if (argc <= nameAt || !KnownProbes().contains(argv[nameAt])) {
        return PrintUsage();
    }
    const auto parsed =
        LaunchOptions::Parse(argc - nameAt, argv + nameAt, isDriven ? DisplayMode::Headless : DisplayMode::Window);
    // Parse gives either an exit status, which ends the program here, or the options.
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    LaunchOptions options = std::get<LaunchOptions>(parsed);
    // A probe signs in and uploads, which must never happen to a real player's account.
    options.DataFolder += "/probes";

    const Application application(options.Display);
    // Stepped time is switched on before the options are applied and the scene is built, so both
    // already run under it.
    if (isDriven) {
        Clock::UseSteppedTime(Clock::UtcTicks());
    }
    options.Apply();
    if (!isDriven) {
        BuildScene(argv[nameAt]);
        Application::RunWindow();
        return 0;
    }
    // A driven run counts as online exactly when a server was given.
    Reachability::Force(options.Server.has_value());
    Driver driver;
    BuildScene(argv[nameAt]);
    driver.ServeStandardInput();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pipstone-probes: " << error.what() << '\n';
    return 1;
}
