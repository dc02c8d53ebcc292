/*
 * Plane vector arithmetic on floats, by value, where the compound assignments rest on the binary
 * operators and Length on SquaredLength.
 */
#pragma once

#include <cmath>

namespace Pipstone {

/// A point, a direction or a size in a plane.
struct Vec2 {
    float X = 0;
    float Y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {X + other.X, Y + other.Y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {X - other.X, Y - other.Y}; }
    constexpr Vec2 operator-() const { return {-X, -Y}; }
    constexpr Vec2 operator*(float factor) const { return {X * factor, Y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {X / divisor, Y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec2&) const = default;

    // Enough to compare distances without the cost of a root: {3, 4} gives 25, where Length gives
    // 5.
    constexpr float SquaredLength() const { return (X * X) + (Y * Y); }
    float Length() const { return std::sqrt(SquaredLength()); }
};

} // namespace Pipstone
