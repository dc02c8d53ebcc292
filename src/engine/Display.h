#pragma once

#include "base/Vec2.h"
#include "engine/AssetBundle.h"

#include <string>
#include <string_view>

namespace Pipstone {

/// The screen as the game sees it. One of its pixels is one canvas unit, whatever the size of the window.
class Display {
public:
    static constexpr int CanvasHeight = 1920;
    static constexpr int DefaultCanvasWidth = 1080;

    struct Area {
        Vec2 Corner;
        Vec2 Size;
    };

    /// What draws the screen, for support mails.
    static std::string GraphicsName();

    static Vec2 Size();
    /// Chooses which of the kit's palettes the templates use.
    static void SetPalette(std::string_view name);
    /// Lays the menus out from right to left, for a language that is written that way. The table keeps its geometry.
    static void SetMirrored(bool mirrored);
    /// Chooses the picture behind the menus.
    static void SetBackdrop(Sprite picture);
    /// Shrinks every plane but the overlay until this much is free below it. Backdrops still reach the sides.
    static void SetBottomInset(float height);
    /// The part that no notch or rounded corner covers: on the desktop, all of it.
    static Area SafeArea() { return {{}, Size()}; }
};

} // namespace Pipstone
