#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pipstone {

/// Enumerators from 0 up to this value have names. Specialise it for an enumeration that goes higher.
template <class Enum>
inline constexpr int HighestEnumerator = 63;

namespace Detail {

/// Reads the name from the compiler's own "[Value = Pipstone::Mode::Draw]"; a mere number shows as a cast.
template <auto Value>
consteval std::string_view EnumeratorName()
{
    std::string_view signature = __PRETTY_FUNCTION__;
    signature.remove_suffix(1);
    const std::string_view name = signature.substr(signature.find_last_of(":)") + 1);
    return name.front() >= '0' && name.front() <= '9' ? std::string_view() : name;
}

template <class Enum>
inline constexpr auto EnumeratorNames = []<int... Values>(std::integer_sequence<int, Values...>) {
    return std::array<std::string_view, sizeof...(Values)>{EnumeratorName<static_cast<Enum>(Values)>()...};
}(std::make_integer_sequence<int, HighestEnumerator<Enum> + 1>());

} // namespace Detail

/// The enumerator with this number, for numbers that come from a file, a peer or a server.
template <class Enum>
constexpr std::optional<Enum> EnumFromNumber(long long number)
{
    if (number < 0 || number > HighestEnumerator<Enum> || Detail::EnumeratorNames<Enum>[number].empty()) {
        return std::nullopt;
    }
    return static_cast<Enum>(number);
}

/// The enumerator's name, or its number when it has none.
template <class Enum>
std::string EnumName(Enum value)
{
    const auto number = static_cast<long long>(value);
    return EnumFromNumber<Enum>(number) ? std::string(Detail::EnumeratorNames<Enum>[number]) : std::to_string(number);
}

/// All enumerators, by rising value.
template <class Enum>
std::vector<Enum> EnumValues()
{
    std::vector<Enum> values;
    for (int number = 0; number <= HighestEnumerator<Enum>; ++number) {
        if (const auto value = EnumFromNumber<Enum>(number)) {
            values.push_back(*value);
        }
    }
    return values;
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name)
{
    for (const Enum value : EnumValues<Enum>()) {
        if (EnumName(value) == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Pipstone
