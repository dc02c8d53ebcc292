#pragma once

#include "engine/Component.h"

namespace Pipstone {

/// Where the pointer is and where it went down, on the canvas.
struct PointerEvent {
    Vec2 Position;
    Vec2 PressPosition;
};

/// Makes any object take the pointer, and hide what lies beneath it from the pointer. The object that was pressed
/// hears the rest of the gesture, wherever it goes: first the release, then a zone hears the drop, then the drag ends.
class PointerArea : public Component {
public:
    PointerArea();

    Signal<const PointerEvent&> Pressed;
    Signal<const PointerEvent&> Released;
    Signal<const PointerEvent&> DragBegan;
    Signal<const PointerEvent&> Dragged;
    Signal<const PointerEvent&> DragEnded;
    /// A drag was released over this object.
    Signal<const PointerEvent&> Dropped;
};

} // namespace Pipstone
