/*
 * Lays a line of play as branches that grow outward from the start bone. RootBranches has to run
 * first, because it gives the first item of each branch the position and direction that the next
 * one builds on. GrowBranches then hands each further bone, with its parent already laid, to a
 * chooser, for which CalculatePosition and CalculateTurn work out the straight and the turned
 * place.
 */
#include "table/layout/BasePositionSolver.h"

#include "table/layout/SnakePositionSolver.h"
#include "table/layout/SpiralPositionSolver.h"

namespace Pipstone {

namespace {

constexpr int CrowdedTable = 16;

constexpr Vec2 RotateLeft(Vec2 vector)
{
    return {-vector.Y, vector.X};
}

/// Turns a vector once for each side: not at all for `Top`, by half for `Bottom`, and by a quarter for the long sides.
Vec2 RotateForSide(Vec2 vector, BoneConnectionType side)
{
    switch (side) {
    case BoneConnectionType::Top:
        return vector;
    case BoneConnectionType::Bottom:
        return -vector;
    case BoneConnectionType::Left:
        return -RotateLeft(vector);
    case BoneConnectionType::Right:
        return RotateLeft(vector);
    }
    return vector;
}

Vec2 CalculateBranchDirection(const BonePlacementData& start, const BoneConnection& connection)
{
    return RotateForSide(start.Top, connection.ParentConnectionType);
}

/// The `Top` of a bone whose joining side faces back along the branch.
Vec2 CalculateRotation(const BoneConnection& connection, Vec2 direction)
{
    return RotateForSide(-direction, connection.ChildConnectionType);
}

bool IsLongSide(BoneConnectionType side)
{
    return side == BoneConnectionType::Left || side == BoneConnectionType::Right;
}

PlacementBranchItem LaidAt(const BoneConnection& connection, Vec2 position, Vec2 direction)
{
    return {connection, direction, {position, CalculateRotation(connection, direction)}};
}

PlacementBranchItem LaidStraight(const BoneConnection& connection, Vec2 parentPosition, Vec2 direction)
{
    const bool across = IsLongSide(connection.ParentConnectionType) || IsLongSide(connection.ChildConnectionType);
    // A bone is 1 long and 0.5 wide. End to end, the centres are 0.5 + 0.5 = 1 apart; with one
    // bone across, 0.5 + 0.25 = 0.75.
    return LaidAt(connection, parentPosition + (direction * (across ? 0.75F : 1.0F)), direction);
}

bool RunsAlong(Vec2 offset, Vec2 direction)
{
    // The direction must have length 1. An offset of {0.75, 0} runs along {1, 0}, while {0.25,
    // 0.75} does not.
    return offset == direction * offset.Length();
}

} // namespace

std::unique_ptr<BasePositionSolver> BasePositionSolver::ForMode(DominoMode mode, float screenRatio)
{
    if (mode == DominoMode::AllFives) {
        return std::make_unique<SpiralPositionSolver>();
    }
    return std::make_unique<SnakePositionSolver>(screenRatio);
}

PlacementCore BasePositionSolver::RootBranches(const LineOfPlay& line, const StartingBone& start)
{
    PlacementCore core{.TotalBounds = start.Placement.GetBounds()};
    // Without a start bone there are no branches, and the box is that of the start placement
    // alone.
    if (!line.StartBone()) {
        return core;
    }
    for (const BoneConnection& first : line.BoneConnections(*line.StartBone())) {
        auto& items = core.Branches.emplace_back().Items;
        for (const BoneConnection& connection : line.Chain(first)) {
            items.push_back({.Connection = connection});
        }
        // Replaces the bare connection at the front, so the chain has to begin with `first`. The
        // later items have no place until GrowBranches.
        items.front() = LaidStraight(first, start.Placement.Position, CalculateBranchDirection(start.Placement, first));
        core.TotalBounds = core.TotalBounds.Encapsulating(items.front().PlacementData.GetBounds());
    }
    return core;
}

bool BasePositionSolver::GrowBranches(PlacementCore& core, const StepChooser& choose)
{
    std::size_t longest = 0;
    for (const PlacementBranch& branch : core.Branches) {
        longest = std::max(longest, branch.Items.size());
    }
    // Going by depth keeps the branches level, so the box grows on all sides together. With
    // branches of 3 and 1 items, only the first is still served at depths 1 and 2.
    for (std::size_t depth = 1; depth < longest; ++depth) {
        for (auto& [items] : core.Branches) {
            if (depth >= items.size()) {
                continue;
            }
            const auto chosen =
                choose({items[depth].Connection, items[depth - 1], depth > 1 ? &items[depth - 2] : nullptr});
            if (!chosen) {
                // The core is left half laid: bones beyond this point have a connection but no
                // place.
                return false;
            }
            items[depth] = *chosen;
            core.TotalBounds = core.TotalBounds.Encapsulating(chosen->PlacementData.GetBounds());
        }
    }
    return true;
}

PlacementBranchItem BasePositionSolver::CalculatePosition(const Step& step)
{
    return LaidStraight(step.Connection, step.Parent.PlacementData.Position, step.Parent.Direction);
}

PlacementBranchItem BasePositionSolver::CalculateTurn(const Step& step, Turn turn)
{
    const Vec2 corner = step.Parent.PlacementData.Position;
    const Vec2 ahead = step.Parent.Direction;
    const Vec2 aside = turn == Turn::Left ? RotateLeft(ahead) : -RotateLeft(ahead);

    Vec2 offset;
    if (!step.Connection.Parent.IsDouble()) {
        // With ahead {1, 0} and aside {0, 1}, a plain child lies at {0.25, 0.75}: beside the
        // parent's far half, 0.25 + 0.5 away. A double lies across, so 0.25 + 0.25 = 0.5 is
        // enough.
        offset = (ahead * 0.25F) + (aside * (step.Connection.Child.IsDouble() ? 0.5F : 0.75F));
    } else if (step.Grandparent && !RunsAlong(corner - step.Grandparent->PlacementData.Position, ahead)) {
        // The double was itself laid round a corner, so its end would run beside the bone before it.
        offset = (aside * 0.25F) + (ahead * 0.5F);
    } else {
        // The double lies across the branch with an end facing aside, so the centres are 0.5 + 0.5
        // = 1 apart.
        offset = aside;
    }
    // The side direction becomes the item's own, so the bones after it carry on that way.
    return LaidAt(step.Connection, corner + offset, aside);
}

bool BasePositionSolver::PrefersStraight(const Step& step, const LineOfPlay& line)
{
    // With 15 bones a double still prefers to go straight; from 16 on it does not.
    return step.Connection.Child.IsDouble() && line.Count() < CrowdedTable;
}

} // namespace Pipstone
