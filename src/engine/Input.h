#pragma once

#include "base/Vec2.h"

namespace Pipstone {

/// The state of the pointer and the back key, as of this frame. The mouse is the one touch.
class Input {
public:
    /// Whether the pointer is down, or was at any moment since the last frame.
    static bool IsTouching();
    static Vec2 PointerPosition();
    static bool WasBackKeyReleased();
    /// Like `WasBackKeyReleased`, and nobody who asks later in this frame hears of the key.
    static bool TakeBackKey();
};

} // namespace Pipstone
