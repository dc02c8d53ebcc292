#pragma once

#include "match/rules/BoardFault.h"
#include "match/rules/Bone.h"
#include "match/rules/FixedList.h"

#include <bitset>

namespace Pipstone {

/// A side of a bone. `Top` is the high half and `Bottom` the low one; only doubles use their long sides.
enum class BoneConnectionType { Top = 0, Bottom = 1, Left = 2, Right = 3 };

/// The link between two bones on the table. `Parent` is the one nearer the start bone.
struct BoneConnection {
    Bone Parent;
    Bone Child;
    BoneConnectionType ParentConnectionType = BoneConnectionType::Top;
    BoneConnectionType ChildConnectionType = BoneConnectionType::Top;
    /// The pips at which the two touch.
    int Value = 0;

    /// The side that `bone`, one of the two, uses.
    BoneConnectionType SideOf(Bone bone) const { return bone == Parent ? ParentConnectionType : ChildConnectionType; }
    void Invert();

    bool operator==(const BoneConnection&) const = default;
};

/// The bones on the table: a tree of links that is rooted at the start bone and forks only there.
class LineOfPlay {
public:
    using Connections = FixedList<BoneConnection, 4>;

    /// The first bone of the round, until a spinner takes its place.
    std::optional<Bone> StartBone() const { return m_StartBone; }
    std::optional<Bone> Spinner() const { return m_Spinner; }
    bool Contains(Bone bone) const { return m_Bones.test(bone.ID()); }
    int Count() const { return static_cast<int>(m_Bones.count()); }

    /// Every link of the bone, oldest first.
    Connections BoneConnections(Bone bone) const;
    std::optional<BoneConnection> ConnectionAt(Bone bone, BoneConnectionType side) const;
    std::optional<BoneConnection> ParentConnection(Bone bone) const;
    /// The chain of links that begins with `first` and leads away from the start bone.
    std::vector<BoneConnection> Chain(const BoneConnection& first) const;

    void SetStartBone(Bone bone);
    /// Attaches `child` where it touches `parent` at `value`. Throws, and links nothing, when that side is taken.
    void AddChildConnection(Bone parent, Bone child, int value, const BoardFaultHandler& onFault = {});
    /// Makes a bone of the line the spinner and the root. Every link stays at the sides that it had.
    void SetSpinner(Bone bone);

private:
    std::optional<BoneConnectionType> ParentSide(Bone parent, int value) const;

    std::vector<BoneConnection> m_Connections;
    std::bitset<BoneCollection::Count> m_Bones;
    std::optional<Bone> m_StartBone;
    std::optional<Bone> m_Spinner;
};

} // namespace Pipstone
