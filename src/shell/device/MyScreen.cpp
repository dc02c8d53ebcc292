/*
 * Holds one screen size for the run, 1080 by 1920 until Initialize replaces it.
 */
#include "shell/device/MyScreen.h"

#include "base/PerRun.h"

#include <algorithm>

namespace Pipstone {
namespace {

struct Metrics {
    int Width = 1080;
    int Height = 1920;
};

} // namespace

void MyScreen::Initialize(int width, int height)
{
    PerRun<Metrics>() = {.Width = width, .Height = height};
}

int MyScreen::Width()
{
    return PerRun<Metrics>().Width;
}

int MyScreen::Height()
{
    return PerRun<Metrics>().Height;
}

float MyScreen::Ratio()
{
    // The braces make minmax return copies, not references to temporaries. Either way up, 1080 by
    // 1920 gives about 1.78.
    const auto [shortSide, longSide] = std::minmax({Width(), Height()});
    return static_cast<float>(longSide) / static_cast<float>(shortSide);
}

} // namespace Pipstone
