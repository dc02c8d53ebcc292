/*
 * Derives a record's file name from its name, and tells whether its value has changed. GenFilename
 * hashes the name. HasChanged writes the value to a JSON document, hashes that through all its
 * levels, and compares the result with the hash kept by SetupHash or RefreshHash.
 */
#include "config/records/BaseRecord.h"

#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/Text.h"

#include <array>
#include <bit>

namespace Pipstone {
namespace {

/// File names come from it, so it must never change.
std::uint32_t GetStringHashCode(std::string_view text)
{
    const std::u16string units = ToUtf16(text);
    std::array<std::uint32_t, 2> lanes{5381, 5381};
    // Units at even places go into the first lane and those at odd places into the second. For
    // "A", which is 65, the lanes end as 177636 and 5381.
    for (std::size_t index = 0; index < units.size() && units[index] != 0; ++index) {
        std::uint32_t& lane = lanes[index % 2];
        lane = (lane * 33) ^ units[index];
    }
    return lanes[0] + (lanes[1] * 1566083941U);
}

std::uint32_t GetNumberHashCode(std::int64_t number)
{
    const auto low = static_cast<std::uint32_t>(number);
    // A wider number folds its upper half in: 2^32 + 5 gives 5 ^ 1 = 4.
    return std::in_range<std::int32_t>(number) ? low : low ^ static_cast<std::uint32_t>(number >> 32);
}

std::uint32_t GetObjectHashCode(const Json& value);

std::uint32_t GetFieldHashCode(const Json& field)
{
    if (field.is_string()) {
        return GetStringHashCode(field.get_ref<const std::string&>());
    }
    if (field.is_boolean()) {
        return field.get<bool>() ? 1 : 0;
    }
    if (field.is_number_float()) {
        // The bits are hashed, not a rounded number, so 0.25 and 0.5 differ.
        return GetNumberHashCode(std::bit_cast<std::int64_t>(field.get<double>()));
    }
    return field.is_number() ? GetNumberHashCode(field.get<std::int64_t>()) : GetObjectHashCode(field);
}

/// Lists count by their contents, so that a change inside an element is saved too. A scalar is its own one field.
std::uint32_t GetObjectHashCode(const Json& value)
{
    if (value.is_null()) {
        return 0;
    }
    std::uint32_t hash = 17;
    // An object yields its values without their keys. Order counts: [1, 2] gives 16370 and [2, 1]
    // gives 16400, while an empty list stays at 17.
    for (const Json& field : value) {
        hash = (hash * 31) + GetFieldHashCode(field);
    }
    return hash;
}

} // namespace

void BaseRecord::GenFilename()
{
    const std::uint32_t hash = GetStringHashCode(RecordName());
    std::string bytes;
    for (unsigned shift = 0; shift < 32; shift += 8) {
        // Taking the lowest byte first by shifting gives the same name whatever the machine's byte
        // order.
        bytes += static_cast<char>(hash >> shift);
    }
    // Four bytes make eight Base64 characters, two of them padding, so six remain. A "/" would
    // split the path.
    const std::string code = ReplaceAll(ReplaceAll(ReplaceAll(ToBase64(bytes), "=", ""), "/", "3"), "+", "7");
    m_Definition.FileName = (IsRemote() ? "RV_" : "LV_") + code;
    Log::Info("{}", FileName());
}

Json BaseRecord::GetValue() const
{
    Json value;
    JsonArchive archive(value, JsonArchive::Direction::Write);
    WriteValue(archive);
    return value;
}

std::int32_t BaseRecord::GetCurrentValueHashCode() const
{
    return static_cast<std::int32_t>(GetObjectHashCode(GetValue()));
}

BaseRecord::Change BaseRecord::HasChanged() const
{
    const std::int32_t hash = GetCurrentValueHashCode();
    return {.IsChanged = hash != m_LastHash, .NewHash = hash};
}

} // namespace Pipstone
