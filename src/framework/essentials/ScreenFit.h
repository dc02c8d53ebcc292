#pragma once

#include "engine/Component.h"

namespace Pipstone {

/// Shrinks its object, once, to the part of the screen that no notch covers.
class SafeAreaPanel final : public Component {
private:
    void OnStart() override;
};

enum class ScreenRatio { Ratio4x3, Ratio16x9, Ratio18x9 };

/// Applies, once, the layout that its template has for the shape of the screen. The layouts are the object's states,
/// named "4x3", "16x9" or "18x9"; they may change geometry and layout properties alike.
class UIRatioAdjust final : public Component {
public:
    /// A tie goes to the smaller ratio.
    static ScreenRatio GetNearestRatio(Vec2 screen);

    void UpdateTransform(ScreenRatio selectedRatio);

private:
    void OnStart() override;
};

} // namespace Pipstone
