#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Pipstone {

/// The game's one source of chance. Main thread only.
class Random {
public:
    /// Makes everything that follows repeatable.
    static void Seed(std::uint64_t seed);

    /// From `lower` up to, but without, `upper`. Equal bounds give that bound, and reversed ones count down.
    static int Range(int lower, int upper);
    /// Between both bounds, inclusive.
    static float Range(float lower, float upper);
    /// From 0 to 1, inclusive.
    static float Value() { return Range(0.0F, 1.0F); }

    template <class List>
    static decltype(auto) Pick(List& list)
    {
        if (std::empty(list)) {
            throw std::out_of_range("Cannot pick from an empty list");
        }
        return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
    }
};

/// Hexadecimal text of `byteCount` bytes that no seed predicts, for identifiers and secrets. Any thread.
std::string SecureRandomHex(std::size_t byteCount);

} // namespace Pipstone
