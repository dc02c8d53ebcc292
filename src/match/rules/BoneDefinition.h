#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Pipstone {

/// One of the kinds of bone in the double-six set.
struct BoneDefinition {
    constexpr BoneDefinition() = default;

    /// Takes the halves in either order.
    constexpr BoneDefinition(int half, int otherHalf)
        : HighValue(std::max(half, otherHalf)), LowValue(std::min(half, otherHalf)), TotalValue(half + otherHalf),
          ID((HighValue * (HighValue + 1) / 2) + LowValue)
    {}

    constexpr bool IsDouble() const { return HighValue == LowValue; }
    constexpr bool CanConnect(int value) const { return value == HighValue || value == LowValue; }
    /// The half that stays free when the bone is laid against `value`.
    constexpr int OtherHalf(int value) const { return value == HighValue ? LowValue : HighValue; }

    /// Such as "64".
    std::string Code() const;
    /// Such as "[6:4]".
    std::string ToString() const;

    bool operator==(const BoneDefinition&) const = default;

    int HighValue = 0;
    int LowValue = 0;
    int TotalValue = 0;
    int ID = 0;
};

/// The catalogue of the double-six set.
class BoneCollection {
public:
    static constexpr int Count = 28;

    /// Indexed by identifier.
    static constexpr std::array<BoneDefinition, Count> Collection = [] {
        std::array<BoneDefinition, Count> kinds;
        for (int high = 0; high <= 6; ++high) {
            for (int low = 0; low <= high; ++low) {
                const BoneDefinition kind(high, low);
                kinds[kind.ID] = kind;
            }
        }
        return kinds;
    }();

    /// Null for an identifier that is out of range.
    static constexpr const BoneDefinition* GetDefinition(int id)
    {
        return id >= 0 && id < Count ? &Collection[id] : nullptr;
    }

    /// Reads "64", "46" and "4:6" alike. An unknown code is logged and gives null.
    static const BoneDefinition* GetDefinition(std::string_view code);

    static int GetRandomDefinitionID();
};

} // namespace Pipstone
