/*
 * Turns a bone's position and direction into its box. An upright bone is 0.5 wide and 1 high,
 * since the extents are half sizes.
 */
#include "table/layout/Placement.h"

namespace Pipstone {

Bounds BonePlacementData::GetBounds() const
{
    const bool upright = std::abs(Top.X) < 1;
    return {Position, upright ? Vec2{0.25F, 0.5F} : Vec2{0.5F, 0.25F}};
}

StartingBone StartingBone::AtOrigin(Bone bone, float drawnScale)
{
    const BonePlacementData placement{.Top = bone.IsDouble() ? Vec2{0, 1} : Vec2{-1, 0}};
    return {placement, {placement.Position, placement.GetBounds().Extents * drawnScale}};
}

} // namespace Pipstone
