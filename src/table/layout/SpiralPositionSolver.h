#pragma once

#include "table/layout/BasePositionSolver.h"

namespace Pipstone {

/// The layout of All Fives. Up to four arms coil clockwise round the spinner inside a square, and step aside for each
/// other. When a bone is boxed in, the whole layout is tried again in a larger square.
class SpiralPositionSolver final : public BasePositionSolver {
public:
    PlacementCore CalculatePositions(const LineOfPlay& line, const StartingBone& start) const override;

private:
    class Attempt;
};

} // namespace Pipstone
