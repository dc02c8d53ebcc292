#pragma once

namespace Pipstone {

/// The screen's size as it was at start-up.
class MyScreen {
public:
    static void Initialize(int width, int height);

    static int Width();
    static int Height();
    /// The long side over the short one.
    static float Ratio();
    static float InvRatio() { return 1 / Ratio(); }
};

} // namespace Pipstone
