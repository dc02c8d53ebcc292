/*
 * Moves an open end onto a newly laid bone, and sums or lists bones for callers.
 */
#include "match/rules/Bone.h"

#include <fmt/core.h>

namespace Pipstone {

void BoneEnding::SetNewEnding(Pipstone::Bone newBone)
{
    Bone = newBone;
    // The old value picks the covered half, so it is read before it is replaced: [6:4] laid on a 4
    // leaves 6.
    Value = newBone.Definition().OtherHalf(Value);
}

std::string BoneEnding::ToString() const
{
    return fmt::format("V:{0} B:{1}", Value, Bone.ToString());
}

int GetTotalPips(std::span<const Bone> bones)
{
    int pips = 0;
    for (const Bone bone : bones) {
        pips += bone.TotalValue();
    }
    return pips;
}

std::vector<int> BoneIDs(std::span<const Bone> bones)
{
    std::vector<int> ids(bones.size());
    std::ranges::transform(bones, ids.begin(), &Bone::ID);
    return ids;
}

} // namespace Pipstone
