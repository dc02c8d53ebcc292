#pragma once

#include "base/Clock.h"
#include "base/Vec2.h"

#include <string>
#include <string_view>
#include <vector>

namespace Pipstone {

/// What can be seen of one object that has a name or a text.
struct VisibleObject {
    std::string Name;
    std::string Text;
    Vec2 Corner;
    Vec2 Size;
    /// Whether a tap on its centre would reach it now.
    bool TakesInput = false;
    /// How much of it shows through its own fading and that of all that holds it, from above 0 to 1.
    float Opacity = 1;

    Vec2 Centre() const { return Corner + (Size / 2); }
};

/// Plays a game that has no window, through the same hit testing as a player. For tests and tools. Positions are in
/// canvas units.
class Puppeteer {
public:
    static constexpr Seconds FrameTime = 1.0s / 60;

    /// Each frame first waits for the requests and jobs under way. While the game is paused only the clock moves.
    static void StepFrames(int count);
    static void Step(Seconds span);

    static void Press(Vec2 point);
    static void MoveTo(Vec2 point);
    static void Release(Vec2 point);
    static void Tap(Vec2 point);
    /// Taps the topmost object of that name that takes input. Throws when there is none.
    static void Tap(std::string_view name);
    static void Drag(Vec2 from, Vec2 to);
    static void Type(std::string_view text);
    static void PressBack();

    /// In drawing order.
    static std::vector<VisibleObject> VisibleObjects();
    static void DrawFrame();
    enum class Drawing { WhenAsked, EveryFrame };
    /// From now on each frame is drawn as it ends, as a window draws it, or only when asked for.
    static void SetDrawing(Drawing drawing);
    /// Fits the canvas into an imagined window of that size, as into a player's. Positions stay in canvas units.
    static void ResizeWindow(int width, int height);
    /// Throws when the picture cannot be written.
    static void SaveScreenshot(const std::string& path);
};

} // namespace Pipstone
