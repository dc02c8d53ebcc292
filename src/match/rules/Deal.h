#pragma once

#include "match/rules/Bone.h"

#include <cstdint>

namespace Pipstone {

class TutorialInfo;

/// Knuth's subtractive generator. Both devices of an online match deal with it, so every step and every rounding is
/// part of the protocol.
class DealGenerator {
public:
    explicit DealGenerator(std::int32_t seed);

    /// From 0 up to, but without, the largest 32-bit integer.
    std::int32_t NextRaw();
    /// From `min` up to, but without, `max`. Always uses one sample.
    int Next(int min, int max);

private:
    static constexpr int TableSize = 55;

    /// Counted from 1.
    std::array<std::int32_t, TableSize + 1> m_Table{};
    int m_Index = 0;
    int m_LaggedIndex = 21;
};

/// Where the bones lie when a round begins.
struct Deal {
    static Deal Shuffled(int seed);
    static Deal Scripted(const TutorialInfo& script);
    /// Two bones each and no boneyard, for reaching the end of a round quickly.
    static Deal ForDebugging();

    std::vector<Bone> FirstHand;
    std::vector<Bone> SecondHand;
    std::vector<Bone> Boneyard;
};

/// Steps a seed, wrapping at the ends of the 32-bit range.
constexpr int OffsetSeed(int seed, int offset)
{
    return static_cast<int>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(offset));
}

} // namespace Pipstone
