#pragma once

#include "base/OrderedMap.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Pipstone {

/// A free-form document. Only code that works with one includes the costly "base/JsonValue.h".
using Json = nlohmann::ordered_json;

/// The text is not JSON, or does not fit the type it is read into.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Carries a value to or from JSON. A type names its fields once, for both directions:
///
///     void Describe(JsonArchive& json)
///     {
///         json.Field("_Coins", m_Coins);
///         json.Field("Rewards", Rewards);
///     }
///
/// Enumerations travel as numbers. When reading, unknown members are ignored and missing or null ones leave the field
/// as it is. An empty optional is not written.
class JsonArchive {
public:
    enum class Direction { Read, Write };

    JsonArchive(Json& node, Direction direction) : m_Node(node), m_Direction(direction) {}

    bool IsReading() const { return m_Direction == Direction::Read; }

    template <class T>
    void Field(std::string_view key, T& value)
    {
        if (Json* member = Member(key)) {
            JsonArchive(*member, m_Direction).Transfer(value);
        }
    }

    template <class T>
    void Field(std::string_view key, std::optional<T>& value)
    {
        if (Json* member = IsReading() || value ? Member(key) : nullptr) {
            JsonArchive(*member, m_Direction).Transfer(IsReading() ? value.emplace() : *value);
        }
    }

    void Transfer(bool& value);
    void Transfer(float& value);
    void Transfer(double& value);
    void Transfer(std::string& value);
    void Transfer(std::int64_t& value);
    void Transfer(Json& value);

    template <std::integral T>
    void Transfer(T& value)
    {
        auto wide = static_cast<std::int64_t>(value);
        Transfer(wide);
        if (!std::in_range<T>(wide)) {
            throw JsonError("The number " + std::to_string(wide) + " is out of range");
        }
        value = static_cast<T>(wide);
    }

    template <class T>
        requires std::is_enum_v<T>
    void Transfer(T& value)
    {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        Transfer(number);
        value = static_cast<T>(number);
    }

    template <class T>
    void Transfer(std::vector<T>& values)
    {
        const std::size_t count = BeginArray(values.size());
        if (IsReading()) {
            values = std::vector<T>(count);
        }
        for (std::size_t index = 0; index < count; ++index) {
            JsonArchive(Element(index), m_Direction).Transfer(values[index]);
        }
    }

    /// An object whose member names are data.
    template <class T>
    void Transfer(OrderedMap<std::string, T>& entries)
    {
        BeginObject();
        if (IsReading()) {
            entries.Clear();
            for (const std::string& key : MemberNames()) {
                entries[key] = T();
            }
        }
        for (auto& [key, value] : entries) {
            Field(key, value);
        }
    }

    template <class T>
        requires requires(T& value, JsonArchive& archive) { value.Describe(archive); }
    void Transfer(T& value)
    {
        BeginObject();
        value.Describe(*this);
    }

    static std::string Write(const std::function<void(JsonArchive&)>& transfer);
    static void Read(std::string_view text, const std::function<void(JsonArchive&)>& transfer);

private:
    void BeginObject();
    Json* Member(std::string_view key);
    std::vector<std::string> MemberNames() const;
    std::size_t BeginArray(std::size_t countToWrite);
    Json& Element(std::size_t index);

    Json& m_Node;
    Direction m_Direction;
};

template <class T>
std::string ToJson(const T& value)
{
    // Writing changes nothing; Describe is not const only because it also reads.
    return JsonArchive::Write([&](JsonArchive& json) { json.Transfer(const_cast<T&>(value)); });
}

/// Reads a freshly constructed `T`. Throws `JsonError`.
template <class T>
T FromJson(std::string_view text)
{
    T value{};
    JsonArchive::Read(text, [&](JsonArchive& json) { json.Transfer(value); });
    return value;
}

template <class T>
std::optional<T> TryFromJson(std::string_view text)
{
    try {
        return FromJson<T>(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

} // namespace Pipstone
