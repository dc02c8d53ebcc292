#include "table/layout/SnakePositionSolver.h"

namespace Pipstone {

PlacementCore SnakePositionSolver::CalculatePositions(const LineOfPlay& line, const StartingBone& start) const
{
    const float widthLimit = std::sqrt(m_RoomPerBone * static_cast<float>(line.Count()));
    PlacementCore core = RootBranches(line, start);
    GrowBranches(core, [&](const Step& step) {
        const PlacementBranchItem straight = CalculatePosition(step);
        if (PrefersStraight(step, line)) {
            return straight;
        }
        const float width = core.TotalBounds.Encapsulating(straight.PlacementData.GetBounds()).Size().X;
        const bool tooWide = width > widthLimit && width > core.TotalBounds.Size().X;
        const bool midFold = straight.Direction.Y != 0;
        return midFold || tooWide ? DoTurn(step) : straight;
    });
    return core;
}

PlacementBranchItem SnakePositionSolver::DoTurn(const Step& step)
{
    const Vec2 corner = step.Parent.PlacementData.Position;
    const Vec2 ahead = step.Parent.Direction;

    bool left = false;
    if (ahead.Y != 0) {
        // A fold ends by heading back to the middle column.
        left = ahead.Y < 0 ? corner.X <= 0 : corner.X >= 0;
    } else if (corner.Y != 0) {
        // A row folds away from the middle row. On the middle row both arms turn right, so one goes up and one down.
        left = (corner.Y > 0) == (ahead.X > 0);
    }
    return CalculateTurn(step, left ? Turn::Left : Turn::Right);
}

} // namespace Pipstone
