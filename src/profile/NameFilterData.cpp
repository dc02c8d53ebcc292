#include "profile/NameFilterData.h"

#include "base/Folders.h"
#include "base/Text.h"

namespace Pipstone {

NameFilterData NameFilterData::Load()
{
    auto filter = ReadJsonAsset<NameFilterData>("data/name-filter.json");
    for (std::string& word : filter.m_ProfanityWords) {
        word = ToUpper(word);
    }
    return filter;
}

bool NameFilterData::IsNameValid(std::string_view name) const
{
    const std::string upperName = ToUpper(name);
    const auto isInName = [&](const std::string& word) { return upperName.find(word) != std::string::npos; };
    // The server refuses the same names, as other players' screens could not show them.
    return IsPrintable(name) && std::ranges::none_of(m_ProfanityWords, isInName) &&
           ToUtf16(name).find_first_of(ToUtf16(m_InvalidCharacters)) == std::u16string::npos;
}

void NameFilterData::Describe(JsonArchive& json)
{
    json.Field("_ProfanityWords", m_ProfanityWords);
    json.Field("_InvalidCharacters", m_InvalidCharacters);
}

} // namespace Pipstone
