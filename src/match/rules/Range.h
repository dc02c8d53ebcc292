#pragma once

#include <algorithm>

namespace Pipstone {

/// Two bounds, the smaller first.
struct Range {
    constexpr Range() = default;
    constexpr Range(int bound, int otherBound) : Lower(std::min(bound, otherBound)), Upper(std::max(bound, otherBound))
    {}

    bool operator==(const Range&) const = default;

    int Lower = 0;
    int Upper = 0;
};

} // namespace Pipstone
