/*
 * Shows a part of the world by scaling its root and moving it to where the world's origin appears
 * on the canvas.
 */
#include "engine/Camera.h"

#include "engine/Display.h"

namespace Pipstone {

void Camera::Look(Vec2 position, float orthographicSize)
{
    m_Position = position;
    m_Size = orthographicSize;
    Object()->SetScale(CanvasUnitsPerWorldUnit(m_Size) / UnitLength);
    Object()->SetPosition(ToCanvas({}, m_Position, m_Size));
}

Vec2 Camera::ToCanvas(Vec2 world, Vec2 position, float orthographicSize)
{
    return (Display::Size() / 2) +
           (ToLocal(world - position) * (CanvasUnitsPerWorldUnit(orthographicSize) / UnitLength));
}

// The size must not be 0. On a canvas 1920 units high, size 4 gives 1920 / 8 = 240, which makes
// the root's scale 1.
float Camera::CanvasUnitsPerWorldUnit(float orthographicSize)
{
    return Display::Size().Y / (2 * orthographicSize);
}

} // namespace Pipstone
