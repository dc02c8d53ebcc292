#pragma once

#include "match/rules/LineOfPlay.h"
#include "table/layout/Bounds.h"

// Layouts work in board units: a bone is 1 long and 0.5 wide, x runs to the right and y up. They turn by exact quarter
// turns, so every coordinate is an exact multiple of 0.25 and can be compared without a tolerance.

namespace Pipstone {

/// Where one bone lies.
struct BonePlacementData {
    Vec2 Position;
    /// The unit vector along the bone that points to its `Top` side.
    Vec2 Top{0, 1};

    Bounds GetBounds() const;

    bool operator==(const BonePlacementData&) const = default;
};

/// The bone that a layout grows from, and never moves.
struct StartingBone {
    /// At the origin: a double upright and any other bone pointing left. `drawnScale` is that of its picture.
    static StartingBone AtOrigin(Bone bone, float drawnScale);

    BonePlacementData Placement;
    /// The box of its picture, which the spiral keeps clear.
    Bounds DrawnBounds;
};

/// One bone of a branch: the `Child` of its connection.
struct PlacementBranchItem {
    BoneConnection Connection;
    /// The way that the branch was running when this bone was laid.
    Vec2 Direction;
    BonePlacementData PlacementData;
};

/// One chain of bones that leaves the starting bone, nearest first.
struct PlacementBranch {
    std::vector<PlacementBranchItem> Items;
};

/// A layout of the line of play: a place for every bone but the starting one.
struct PlacementCore {
    /// One for each connection of the starting bone, oldest first.
    std::vector<PlacementBranch> Branches;
    /// Encloses the starting bone too.
    Bounds TotalBounds;
};

} // namespace Pipstone
