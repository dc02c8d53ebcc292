#pragma once

#include <charconv>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace Pipstone {

/// The text without its outer white space and without a leading plus sign.
std::string_view BareNumber(std::string_view text);

/// Parses the whole text as a decimal number, whatever the locale. A sign and outer white space are allowed;
/// overflow, infinity and anything left over are refused.
template <class T = int>
std::optional<T> ParseNumber(std::string_view text)
{
    text = BareNumber(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool finite = value >= std::numeric_limits<T>::lowest() && value <= std::numeric_limits<T>::max();
    if (error != std::errc() || end != text.data() + text.size() || !finite) {
        return std::nullopt;
    }
    return value;
}

/// "True" or "False" in any case, with outer white space.
std::optional<bool> ParseBool(std::string_view text);

constexpr std::string_view BoolText(bool value)
{
    return value ? "True" : "False";
}

template <std::integral To, std::integral From>
constexpr To SaturatingCast(From value)
{
    using Limits = std::numeric_limits<To>;
    if (std::cmp_less(value, Limits::min())) {
        return Limits::min();
    }
    return std::cmp_greater(value, Limits::max()) ? Limits::max() : static_cast<To>(value);
}

/// Truncates toward zero. Not-a-number gives 0.
template <std::integral To, std::floating_point From>
constexpr To SaturatingCast(From value)
{
    using Limits = std::numeric_limits<To>;
    if (value >= static_cast<From>(Limits::max())) {
        return Limits::max();
    }
    if (value > static_cast<From>(Limits::min())) {
        return static_cast<To>(value);
    }
    return value < 0 ? Limits::min() : To{0};
}

template <std::signed_integral T>
constexpr T SaturatingAdd(T left, std::type_identity_t<T> right)
{
    T sum{};
    if (__builtin_add_overflow(left, right, &sum)) {
        return right > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return sum;
}

template <std::signed_integral T>
constexpr T SaturatingSubtract(T left, std::type_identity_t<T> right)
{
    T difference{};
    if (__builtin_sub_overflow(left, right, &difference)) {
        return right < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return difference;
}

template <std::signed_integral T>
constexpr T SaturatingMultiply(T left, std::type_identity_t<T> right)
{
    T product{};
    if (__builtin_mul_overflow(left, right, &product)) {
        return (left < 0) == (right < 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return product;
}

template <std::signed_integral T>
constexpr T SaturatingAbs(T value)
{
    return value < 0 ? SaturatingSubtract(T{0}, value) : value;
}

} // namespace Pipstone
