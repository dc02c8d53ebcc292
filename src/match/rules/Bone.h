#pragma once

#include "match/rules/BoneDefinition.h"

#include <optional>
#include <span>
#include <vector>

namespace Pipstone {

/// One domino. A board never holds two of a kind, so a bone is a plain value that stays good after its deal; how it is
/// joined to others is kept by the `LineOfPlay`.
class Bone {
public:
    /// The double blank.
    constexpr Bone() = default;
    constexpr explicit Bone(const BoneDefinition& definition) : m_ID(definition.ID) {}
    constexpr Bone(int half, int otherHalf) : Bone(BoneDefinition(half, otherHalf)) {}

    /// Nothing for an identifier that is out of range.
    static constexpr std::optional<Bone> FromID(int id)
    {
        const BoneDefinition* definition = BoneCollection::GetDefinition(id);
        return definition ? std::optional(Bone(*definition)) : std::nullopt;
    }

    constexpr const BoneDefinition& Definition() const { return BoneCollection::Collection[m_ID]; }
    constexpr int ID() const { return m_ID; }
    constexpr int HighValue() const { return Definition().HighValue; }
    constexpr int LowValue() const { return Definition().LowValue; }
    constexpr int TotalValue() const { return Definition().TotalValue; }
    constexpr bool IsDouble() const { return Definition().IsDouble(); }
    constexpr bool CanConnect(int value) const { return Definition().CanConnect(value); }
    std::string ToString() const { return Definition().ToString(); }

    bool operator==(const Bone&) const = default;

private:
    int m_ID = 0;
};

/// An open end of the line of play.
struct BoneEnding {
    /// 1 and 2 are the high and the low side of the first bone; 3 and 4 are the spinner's extra arms.
    int ID = 0;
    /// The pips that a bone must show to be played here.
    int Value = 0;
    /// The bone whose free half forms the end.
    Pipstone::Bone Bone;

    /// Moves the end onto the bone that was just attached to it.
    void SetNewEnding(Pipstone::Bone newBone);
    std::string ToString() const;

    bool operator==(const BoneEnding&) const = default;
};

/// A bone that can be played, with the ends that it fits. The first bone of a round has none.
struct ValidMove {
    Pipstone::Bone Bone;
    std::vector<BoneEnding> Endings;
};

int GetTotalPips(std::span<const Bone> bones);
std::vector<int> BoneIDs(std::span<const Bone> bones);

} // namespace Pipstone
