#pragma once

#include "base/Vec2.h"

#include <algorithm>

namespace Pipstone {

/// An axis-aligned box on the table.
struct Bounds {
    Vec2 Center;
    /// Half the width and half the height.
    Vec2 Extents;

    constexpr Vec2 Min() const { return Center - Extents; }
    constexpr Vec2 Max() const { return Center + Extents; }
    constexpr Vec2 Size() const { return Extents * 2; }

    /// The smallest box that holds both.
    constexpr Bounds Encapsulating(const Bounds& other) const
    {
        const Vec2 min{std::min(Min().X, other.Min().X), std::min(Min().Y, other.Min().Y)};
        const Vec2 max{std::max(Max().X, other.Max().X), std::max(Max().Y, other.Max().Y)};
        return {(min + max) / 2, (max - min) / 2};
    }

    /// Touching counts.
    constexpr bool Intersects(const Bounds& other) const
    {
        return Min().X <= other.Max().X && other.Min().X <= Max().X && Min().Y <= other.Max().Y &&
               other.Min().Y <= Max().Y;
    }

    bool operator==(const Bounds&) const = default;
};

} // namespace Pipstone
