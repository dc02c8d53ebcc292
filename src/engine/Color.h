#pragma once

#include <cstdint>

namespace Pipstone {

/// A colour whose channels run from 0 to 1.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    /// From 0xRRGGBB.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1)
    {
        const auto channel = [rgb](unsigned shift) { return static_cast<float>((rgb >> shift) & 0xFFU) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }

    bool operator==(const Color&) const = default;
};

} // namespace Pipstone
