/*
 * Reads the command line into a plain struct, which `Apply` later passes on to the log, the data
 * folder, the settings and the random source. The parser writes straight into the struct's fields,
 * so whatever they hold beforehand serves as the default.
 */
#include "shell/startup/LaunchOptions.h"

#include "base/Folders.h"
#include "base/Log.h"
#include "base/Random.h"
#include "platform/Settings.h"

#include <CLI/CLI.hpp>

namespace Pipstone {
namespace {

std::string DefaultDataFolder()
{
    // An empty variable counts as unset. With `/data` the result is `/data/pipstone`; with neither
    // variable set, the folder is relative to the working directory.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return std::string(dataHome) + "/pipstone";
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/pipstone";
}

} // namespace

std::variant<LaunchOptions, int> LaunchOptions::Parse(int argc, char** argv, DisplayMode mode)
{
    const bool headless = mode == DisplayMode::Headless;
    LaunchOptions options{.Display = {.Mode = mode, .Audible = !headless}, .DataFolder = DefaultDataFolder()};
    CLI::App app(headless ? "Plays Pipstone with no window, one command a line" : "Pipstone, a domino game");
    app.add_option("--data-dir", options.DataFolder, "The folder of the saves")->required(headless);
    app.add_option("--server", options.Server, "The address of a server, for every online service");
    // One value for each `--set`, so in `--set A=1 link` the last word is still read as the link.
    app.add_option("--set", options.Assignments, "Overrides a setting, as Key=Value")->allow_extra_args(false);
    app.add_option("--seed", options.Seed, "Makes chance repeatable");
    app.add_flag("--verbose", options.Verbose, "Prints the whole log");
    if (headless) {
        app.add_flag("--sound", options.Display.Audible, "Plays the game's sound, as the window does");
        app.add_option("--held-on-purpose", options.HeldOnPurpose,
                       "A file in which a test counts the requests that it keeps waiting, which the stepped clock then "
                       "does not wait for");
    }
    app.add_option("link", options.Link, "A link to open, such as an invitation to a room");
    app.add_option_function<std::string>(
        "--size",
        [&](const std::string& size) {
            const std::optional<int> width = Application::CanvasWidthFor(size);
            if (!width) {
                // Thrown inside `parse`, so the handler below turns it into an exit status like
                // any other bad argument.
                throw CLI::ValidationError("--size",
                                           "takes a portrait shape from 4x5 to 9x20, such as 3x4 or 1080x2160");
            }
            options.Display.CanvasWidth = *width;
        },
        "The shape of the screen, as WxH");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    return options;
}

void LaunchOptions::Apply() const
{
    Log::SetVerbose(Verbose);
    SetDataFolder(DataFolder);
    Settings::Load(Server, Assignments);
    // Tests for presence, not value, so a seed of 0 counts.
    if (Seed) {
        Random::Seed(*Seed);
    }
}

} // namespace Pipstone
