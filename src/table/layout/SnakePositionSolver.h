#pragma once

#include "table/layout/BasePositionSolver.h"

namespace Pipstone {

/// The layout of Draw and Block. Each arm runs level until the table would grow too wide, steps up or down by one bone,
/// and runs back.
class SnakePositionSolver final : public BasePositionSolver {
public:
    /// `screenRatio` is the long side over the short one. A squat screen has room for longer rows.
    explicit SnakePositionSolver(float screenRatio) : m_RoomPerBone(screenRatio < 1.5F ? 2.0F : 1.0F) {}

    PlacementCore CalculatePositions(const LineOfPlay& line, const StartingBone& start) const override;

private:
    static PlacementBranchItem DoTurn(const Step& step);

    float m_RoomPerBone;
};

} // namespace Pipstone
