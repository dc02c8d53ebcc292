#pragma once

#include "engine/Component.h"

namespace Pipstone {

/// Looks at a flat world by moving and scaling that world's root, an object of no size in a parent that fills the
/// canvas. In the world, y grows upwards.
class Camera : public Component {
public:
    /// The size of one world unit for the objects under the root.
    static constexpr float UnitLength = 240;

    /// Where a world point lies under the root.
    static constexpr Vec2 ToLocal(Vec2 world) { return Vec2{world.X, -world.Y} * UnitLength; }

    /// Half the height of the view, in world units.
    float OrthographicSize() const { return m_Size; }
    Vec2 Position() const { return m_Position; }
    void Look(Vec2 position, float orthographicSize);

    /// Where a world point appears under a camera with this position and size.
    static Vec2 ToCanvas(Vec2 world, Vec2 position, float orthographicSize);
    /// How many canvas units one world unit covers at this size.
    static float CanvasUnitsPerWorldUnit(float orthographicSize);

private:
    Vec2 m_Position;
    float m_Size = 1;
};

} // namespace Pipstone
