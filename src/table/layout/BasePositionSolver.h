#pragma once

#include "match/rules/MatchTypes.h"
#include "table/layout/Placement.h"

#include <functional>
#include <memory>

namespace Pipstone {

/// Decides where the bones of a line of play lie. Every call starts afresh, so a new bone may move the older ones.
class BasePositionSolver {
public:
    virtual ~BasePositionSolver() = default;

    /// The spiral for All Fives and the snake otherwise. `screenRatio` is the long side over the short one.
    static std::unique_ptr<BasePositionSolver> ForMode(DominoMode mode, float screenRatio);

    /// `start` says where the line's start bone lies.
    virtual PlacementCore CalculatePositions(const LineOfPlay& line, const StartingBone& start) const = 0;

protected:
    /// A quarter turn: `Left` is counter-clockwise.
    enum class Turn { Left, Right };

    /// The place in a branch that is to be filled next.
    struct Step {
        const BoneConnection& Connection;
        const PlacementBranchItem& Parent;
        /// Null when the parent is the first bone of the branch.
        const PlacementBranchItem* Grandparent;
    };

    /// Chooses the item for a step, or nothing to give the layout up.
    using StepChooser = std::function<std::optional<PlacementBranchItem>(const Step&)>;

    /// The branches of the line with the first bone of each in place.
    static PlacementCore RootBranches(const LineOfPlay& line, const StartingBone& start);
    /// Places the other bones, one of each branch in turn, and grows the total box as it goes. False when given up.
    static bool GrowBranches(PlacementCore& core, const StepChooser& choose);

    /// The bone laid straight on.
    static PlacementBranchItem CalculatePosition(const Step& step);
    /// The bone laid round the corner of its parent.
    static PlacementBranchItem CalculateTurn(const Step& step, Turn turn);

    /// On a table with few bones, doubles look better when they do not turn to save room.
    static bool PrefersStraight(const Step& step, const LineOfPlay& line);
};

} // namespace Pipstone
