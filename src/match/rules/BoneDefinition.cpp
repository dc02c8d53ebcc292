/*
 * Writes bones as text and turns two-digit codes into pointers to the shared catalogue, which stay
 * good for the whole run.
 */
#include "match/rules/BoneDefinition.h"

#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"

namespace Pipstone {

std::string BoneDefinition::Code() const
{
    return fmt::format("{}{}", HighValue, LowValue);
}

std::string BoneDefinition::ToString() const
{
    return fmt::format("[{0}:{1}]", HighValue, LowValue);
}

const BoneDefinition* BoneCollection::GetDefinition(std::string_view code)
{
    const std::string digits = ReplaceAll(Trim(code), ":", "");
    const auto isHalf = [](char digit) { return digit >= '0' && digit <= '6'; };
    // Checked before the digits are used as halves; "67" and "641" both fail here.
    if (digits.size() != 2 || !std::ranges::all_of(digits, isHalf)) {
        Log::Error("Could not find BoneDefinition for code {}", digits);
        return nullptr;
    }
    // "46" is sorted to 6 and 4, so the identifier is 6 * 7 / 2 + 4 = 25.
    return GetDefinition(BoneDefinition(digits[0] - '0', digits[1] - '0').ID);
}

int BoneCollection::GetRandomDefinitionID()
{
    return Random::Pick(Collection).ID;
}

} // namespace Pipstone
