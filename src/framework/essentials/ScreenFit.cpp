/*
 * Fits objects to the screen once, as they start: one component takes the size and place of the
 * safe area, the other selects the state whose aspect ratio is nearest.
 */
#include "framework/essentials/ScreenFit.h"

#include "engine/Display.h"

#include <algorithm>
#include <array>

namespace Pipstone {

PIPSTONE_COMPONENT(SafeAreaPanel);
PIPSTONE_COMPONENT(UIRatioAdjust);

void SafeAreaPanel::OnStart()
{
    const auto [corner, size] = Display::SafeArea();
    Object()->SetSize(size);
    // The position is the middle of the area: a corner at 40 and a size of 1000 give 540.
    Object()->SetCanvasPosition(corner + (size / 2));
    SetEnabled(false);
}

ScreenRatio UIRatioAdjust::GetNearestRatio(Vec2 screen)
{
    constexpr std::array Ratios{4.0F / 3, 16.0F / 9, 18.0F / 9};
    // The ratio is height over width, so 1080 by 2160 gives 2.0 and picks index 2. That index
    // becomes the enum value, so the array must keep the order of `ScreenRatio`.
    const auto* nearest =
        std::ranges::min_element(Ratios, {}, [&](float ratio) { return std::abs((screen.Y / screen.X) - ratio); });
    return static_cast<ScreenRatio>(nearest - Ratios.begin());
}

void UIRatioAdjust::UpdateTransform(ScreenRatio selectedRatio)
{
    // Of several states with one name, the first applies.
    constexpr std::array States{"4x3", "16x9", "18x9"};
    Object()->SetField("state", States.at(static_cast<std::size_t>(selectedRatio)));
}

void UIRatioAdjust::OnStart()
{
    UpdateTransform(GetNearestRatio(Display::Size()));
}

} // namespace Pipstone
