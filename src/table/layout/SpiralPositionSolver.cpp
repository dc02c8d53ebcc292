#include "table/layout/SpiralPositionSolver.h"

namespace Pipstone {

namespace {

constexpr float FirstBoardSize = 1;
constexpr float BoardSizeStep = 0.25F;
/// Longer than all the bones end to end, so a larger square would change nothing.
constexpr float LastBoardSize = 30;

/// The room that a bone needs: its own, a little to each side, and enough ahead for the next one.
Bounds ExpandBounds(const PlacementBranchItem& item)
{
    const Bounds bounds = item.PlacementData.GetBounds();
    const Vec2 extents = bounds.Extents.X > bounds.Extents.Y ? Vec2{0.75F, 0.3F} : Vec2{0.3F, 0.75F};
    // Shrunk, so that a bone is not blocked by the one that it is laid against.
    return {bounds.Center + (item.Direction * 0.25F), extents * 0.9F};
}

} // namespace

/// One try at a layout, in a square of one size.
class SpiralPositionSolver::Attempt {
public:
    Attempt(const LineOfPlay& line, const StartingBone& start, PlacementCore rooted, float boardSize)
        : m_Line(line), m_Core(std::move(rooted)), m_BoardSize(boardSize)
    {
        m_Taken.Add(start.DrawnBounds);
        for (const PlacementBranch& branch : m_Core.Branches) {
            m_Taken.Add(branch.Items.front().PlacementData.GetBounds());
        }
    }

    /// Nothing when a bone is boxed in. The last attempt lays such a bone straight instead.
    std::optional<PlacementCore> GetPosition() &&
    {
        const bool complete = GrowBranches(m_Core, [this](const Step& step) {
            const auto chosen = Choose(step);
            if (chosen) {
                m_Taken.Add(chosen->PlacementData.GetBounds());
            }
            return chosen;
        });
        return complete ? std::optional(std::move(m_Core)) : std::nullopt;
    }

private:
    std::optional<PlacementBranchItem> Choose(const Step& step) const
    {
        const PlacementBranchItem straight = CalculatePosition(step);
        if (IsFree(straight)) {
            const bool wantsTurn = !PrefersStraight(step, m_Line) && OutgrowsBoard(straight);
            return wantsTurn ? FreeTurn(step, Turn::Right).value_or(straight) : straight;
        }
        for (const Turn turn : {Turn::Left, Turn::Right}) {
            if (const auto turned = FreeTurn(step, turn)) {
                return turned;
            }
        }
        return m_BoardSize < LastBoardSize ? std::nullopt : std::optional(straight);
    }

    std::optional<PlacementBranchItem> FreeTurn(const Step& step, Turn turn) const
    {
        const PlacementBranchItem turned = CalculateTurn(step, turn);
        return IsFree(turned) ? std::optional(turned) : std::nullopt;
    }

    bool IsFree(const PlacementBranchItem& item) const
    {
        const Bounds room = ExpandBounds(item);
        return std::ranges::none_of(m_Taken, [&](const Bounds& taken) { return taken.Intersects(room); });
    }

    bool OutgrowsBoard(const PlacementBranchItem& item) const
    {
        const auto axis = item.Direction.X != 0 ? &Vec2::X : &Vec2::Y;
        const float grown = m_Core.TotalBounds.Encapsulating(item.PlacementData.GetBounds()).Size().*axis;
        return grown > m_BoardSize && grown > m_Core.TotalBounds.Size().*axis;
    }

    const LineOfPlay& m_Line;
    PlacementCore m_Core;
    float m_BoardSize;
    FixedList<Bounds, BoneCollection::Count> m_Taken;
};

PlacementCore SpiralPositionSolver::CalculatePositions(const LineOfPlay& line, const StartingBone& start) const
{
    const PlacementCore rooted = RootBranches(line, start);
    std::optional<PlacementCore> layout;
    for (float boardSize = FirstBoardSize; !layout; boardSize += BoardSizeStep) {
        layout = Attempt(line, start, rooted, boardSize).GetPosition();
    }
    return std::move(*layout);
}

} // namespace Pipstone
