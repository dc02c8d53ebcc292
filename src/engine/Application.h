#pragma once

#include "engine/Display.h"

#include <optional>
#include <string_view>

namespace Pipstone {

enum class DisplayMode { Window, Headless };

struct DisplayOptions {
    DisplayMode Mode = DisplayMode::Headless;
    int CanvasWidth = Display::DefaultCanvasWidth;
    /// A game without a window stays quiet unless it is asked to play sound.
    bool Audible = false;
};

/// One run of the engine. When it ends, so do every task, scene object and `PerRun` state.
class Application {
public:
    explicit Application(DisplayOptions options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    static const DisplayOptions& Options();

    /// The canvas width for a shape such as "1536x2048" or "3x4", if it is a portrait one that the screens fit.
    static std::optional<int> CanvasWidthFor(std::string_view size);

    /// Shows the window and runs frames by the system's clock until the game has quit.
    static void RunWindow();
    /// Brings the window, if there is one, to the front.
    static void RaiseWindow();
};

} // namespace Pipstone
