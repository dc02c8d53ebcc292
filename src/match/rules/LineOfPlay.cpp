/*
 * Keeps the bones on the table as a flat list of parent-to-child links, and answers questions by
 * searching it. `SetStartBone` names the root first, `AddChildConnection` then appends links that
 * lead away from it, and `SetSpinner` moves the root by turning links round. At most one link uses
 * a given side of a bone, a rule that both adding and turning preserve.
 */
#include "match/rules/LineOfPlay.h"

#include "base/EnumNames.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Pipstone {

namespace {

using enum BoneConnectionType;

// Meant for bones that are not doubles: [6:4] uses `Bottom` at 4, and a value other than the low
// one gives `Top` unchecked.
BoneConnectionType SideShowing(Bone bone, int value)
{
    return value == bone.LowValue() ? Bottom : Top;
}

bool Joins(const BoneConnection& link, Bone bone)
{
    return link.Parent == bone || link.Child == bone;
}

void Report(const BoardFaultHandler& onFault, const BoneConnection& link, std::string message,
            BoardFault::Outcome outcome)
{
    if (onFault) {
        onFault({.Message = std::move(message),
                 .Keys = {{"Parent", link.Parent.ToString()},
                          {"ParentType", EnumName(link.ParentConnectionType)},
                          {"Child", link.Child.ToString()},
                          {"ChildType", EnumName(link.ChildConnectionType)}},
                 .Result = outcome});
    }
}

} // namespace

void BoneConnection::Invert()
{
    std::swap(Parent, Child);
    std::swap(ParentConnectionType, ChildConnectionType);
}

LineOfPlay::Connections LineOfPlay::BoneConnections(Bone bone) const
{
    Connections links;
    for (const BoneConnection& link : m_Connections) {
        if (Joins(link, bone)) {
            links.Add(link);
        }
    }
    return links;
}

std::optional<BoneConnection> LineOfPlay::ConnectionAt(Bone bone, BoneConnectionType side) const
{
    // `Joins` goes first because `SideOf` answers with the child's side for a bone that is not in
    // the link.
    const auto found = std::ranges::find_if(
        m_Connections, [&](const BoneConnection& link) { return Joins(link, bone) && link.SideOf(bone) == side; });
    return found == m_Connections.end() ? std::nullopt : std::optional(*found);
}

std::optional<BoneConnection> LineOfPlay::ParentConnection(Bone bone) const
{
    const auto found = std::ranges::find(m_Connections, bone, &BoneConnection::Child);
    return found == m_Connections.end() ? std::nullopt : std::optional(*found);
}

std::vector<BoneConnection> LineOfPlay::Chain(const BoneConnection& first) const
{
    std::vector<BoneConnection> chain{first};
    while (true) {
        const auto next = std::ranges::find(m_Connections, chain.back().Child, &BoneConnection::Parent);
        if (next == m_Connections.end()) {
            return chain;
        }
        chain.push_back(*next);
    }
}

void LineOfPlay::SetStartBone(Bone bone)
{
    m_StartBone = bone;
    // The root is no link's child, so `AddChildConnection` would not mark it as on the table.
    m_Bones.set(bone.ID());
}

void LineOfPlay::AddChildConnection(Bone parent, Bone child, int value, const BoardFaultHandler& onFault)
{
    const auto parentSide = ParentSide(parent, value);
    if (!parentSide) {
        return;
    }
    const BoneConnection link{.Parent = parent,
                              .Child = child,
                              .ParentConnectionType = *parentSide,
                              .ChildConnectionType = child.IsDouble() ? Right : SideShowing(child, value),
                              .Value = value};

    // Only a bone that is not a double can fail here, as `ParentSide` gives doubles a free side.
    // The test comes before the repair below, so that a throw leaves the links as they were.
    if (const auto taken = ConnectionAt(parent, *parentSide)) {
        const std::string message = fmt::format(
            "[Bone] _BoneConnections.ContainsKey {0} => {1} Type: {2} == P: {3} => C: {4}", parent.ToString(),
            child.ToString(), EnumName(*parentSide), taken->Parent.ToString(), taken->Child.ToString());
        Report(onFault, link, message, BoardFault::Outcome::Thrown);
        throw std::logic_error(message);
    }
    if (ConnectionAt(child, link.ChildConnectionType)) {
        Report(onFault, link, "[Bone] Tried to add connection to child, but it already has that connection type.",
               BoardFault::Outcome::Repaired);
        std::erase_if(m_Connections, [&](const BoneConnection& old) { return Joins(old, child); });
    }
    m_Connections.push_back(link);
    m_Bones.set(child.ID());
}

// Collects the links from the new root back to the old one, then inverts them: A to B to C becomes
// C to B to A, while side branches already lead away. A bone that cannot be traced to the root
// throws before anything has changed.
void LineOfPlay::SetSpinner(Bone bone)
{
    std::vector<BoneConnection*> pathToRoot;
    for (Bone current = bone; current != m_StartBone; current = pathToRoot.back()->Parent) {
        const auto link = std::ranges::find(m_Connections, current, &BoneConnection::Child);
        if (link == m_Connections.end()) {
            throw std::logic_error("Parent is null");
        }
        pathToRoot.push_back(&*link);
    }
    // Inverting during the walk would swap the `Parent` that the next step reads.
    std::ranges::for_each(pathToRoot, &BoneConnection::Invert);
    m_Spinner = bone;
    m_StartBone = bone;
}

std::optional<BoneConnectionType> LineOfPlay::ParentSide(Bone parent, int value) const
{
    if (!parent.IsDouble()) {
        return SideShowing(parent, value);
    }
    // The order decides the layout: a double that came as a child has `Right` taken by its parent,
    // so its own first child goes to `Left`.
    for (const BoneConnectionType side : {Left, Right, Top, Bottom}) {
        if (!ConnectionAt(parent, side)) {
            return side;
        }
    }
    return std::nullopt;
}

} // namespace Pipstone
