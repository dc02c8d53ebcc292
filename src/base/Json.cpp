/*
 * Moves values between C++ objects and a JSON tree, one node per archive. Write lets the callback
 * fill an empty root and then prints it; Read parses the text first and lets the callback walk the
 * result. The direction decides which side of each assignment is the source, and a node of the
 * wrong kind ends a read with a JsonError. Values read before such an error stay changed, which is
 * why FromJson fills a local object.
 */
#include "base/JsonValue.h"
#include "base/Numbers.h"

#include <fmt/format.h>

#include <cmath>

namespace Pipstone {
namespace {

constexpr int MaxDepth = 64;

void Expect(bool fits, std::string_view expected, const Json& found)
{
    if (!fits) {
        throw JsonError(fmt::format("Expected {} but found {}", expected, found.type_name()));
    }
}

/// Copying and writing a document recurse, so depth is bounded before one is built.
bool IsTooDeep(std::string_view text)
{
    // Counts open brackets outside strings without checking the syntax, which is left to the
    // parser. 64 nested arrays pass; the 65th bracket ends the scan.
    int depth = 0;
    bool inString = false;
    for (std::size_t index = 0; index < text.size() && depth <= MaxDepth; ++index) {
        const char character = text[index];
        if (character == '"') {
            inString = !inString;
        } else if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string.
            index += character == '\\' ? 1 : 0;
        } else if (character == '[' || character == '{') {
            ++depth;
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
    return depth > MaxDepth;
}

} // namespace

std::optional<Json> ParseJson(std::string_view text)
{
    if (IsTooDeep(text)) {
        return std::nullopt;
    }
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return std::optional<Json>(std::in_place, std::move(value));
}

std::string JsonText(const Json& value, int indent)
{
    return value.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::string JsonArchive::Write(const std::function<void(JsonArchive&)>& transfer)
{
    Json root;
    JsonArchive archive(root, Direction::Write);
    transfer(archive);
    return JsonText(root);
}

void JsonArchive::Read(std::string_view text, const std::function<void(JsonArchive&)>& transfer)
{
    std::optional<Json> root = ParseJson(text);
    if (!root) {
        throw JsonError("The text is not valid JSON");
    }
    // The tree lives only for this call, so the callback must not keep references into it.
    JsonArchive archive(*root, Direction::Read);
    transfer(archive);
}

void JsonArchive::Transfer(bool& value)
{
    if (IsReading()) {
        Expect(m_Node.is_boolean(), "true or false", m_Node);
        value = m_Node.get<bool>();
    } else {
        m_Node = value;
    }
}

void JsonArchive::Transfer(float& value)
{
    // Going through the shortest text writes 0.1F as 0.1 and not as 0.10000000149011612.
    double wide = ParseNumber<double>(fmt::format("{}", value)).value_or(0);
    // When reading, this replaces the number made from the old value. When writing, infinity and
    // not-a-number go out as 0, because ParseNumber refuses them.
    Transfer(wide);
    // 1e39 fits a double but not a float, so it is refused here.
    Expect(std::isfinite(static_cast<float>(wide)), "a smaller number", m_Node);
    if (IsReading()) {
        value = static_cast<float>(wide);
    }
}

void JsonArchive::Transfer(double& value)
{
    if (IsReading()) {
        Expect(m_Node.is_number(), "a number", m_Node);
        value = m_Node.get<double>();
    } else {
        m_Node = value;
    }
}

void JsonArchive::Transfer(std::string& value)
{
    if (IsReading()) {
        Expect(m_Node.is_string(), "a text", m_Node);
        value = m_Node.get<std::string>();
    } else {
        m_Node = value;
    }
}

void JsonArchive::Transfer(std::int64_t& value)
{
    if (!IsReading()) {
        m_Node = value;
        return;
    }
    if (m_Node.is_number_float()) {
        const auto number = m_Node.get<double>();
        // 3.0 is read as 3 while 3.5 is refused. The bound comes before the conversion below,
        // which is undefined for a double outside the 64-bit range.
        Expect(std::trunc(number) == number && std::abs(number) < 0x1p63, "a whole number", m_Node);
    } else if (m_Node.is_number_unsigned()) {
        // The parser stores non-negative integers as unsigned, so 9223372036854775808 would
        // otherwise turn negative.
        Expect(std::in_range<std::int64_t>(m_Node.get<std::uint64_t>()), "a smaller number", m_Node);
    }
    Expect(m_Node.is_number(), "a whole number", m_Node);
    value = m_Node.get<std::int64_t>();
}

void JsonArchive::Transfer(Json& value)
{
    if (IsReading()) {
        value = m_Node;
    } else {
        m_Node = value;
    }
}

void JsonArchive::BeginObject()
{
    if (IsReading()) {
        Expect(m_Node.is_object(), "an object", m_Node);
    } else {
        // Set even if no member follows, so that a type without fields is written as {} and not as
        // null.
        m_Node = Json::object();
    }
}

Json* JsonArchive::Member(std::string_view key)
{
    if (!IsReading()) {
        // Adding a member may move the earlier ones, so the pointer holds only until the next
        // call; Field is done with it by then.
        return &m_Node[std::string(key)];
    }
    const auto member = m_Node.find(std::string(key));
    return member == m_Node.end() || member->is_null() ? nullptr : &*member;
}

std::vector<std::string> JsonArchive::MemberNames() const
{
    std::vector<std::string> names;
    for (const auto& member : m_Node.items()) {
        names.push_back(member.key());
    }
    return names;
}

std::size_t JsonArchive::BeginArray(std::size_t countToWrite)
{
    if (IsReading()) {
        Expect(m_Node.is_array(), "an array", m_Node);
    } else {
        // Creating the elements as nulls up front means that none moves while Element hands out
        // references.
        m_Node = Json::array_t(countToWrite);
    }
    return m_Node.size();
}

Json& JsonArchive::Element(std::size_t index)
{
    return m_Node[index];
}

} // namespace Pipstone
