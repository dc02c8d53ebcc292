#pragma once

#include "base/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pipstone {

enum class GenderType : std::uint8_t { Male, Female };

/// The first and last names that are common in one language.
struct LocalizedNames {
    std::string LanguageCode;
    std::vector<std::string> MaleNames;
    std::vector<std::string> FemaleNames;
    std::vector<std::string> LastNames;

    void Describe(JsonArchive& json);
};

using CountryLanguageDictionary = OrderedMap<std::string, std::string>;
using LocalizedNamesDictionary = OrderedMap<std::string, LocalizedNames>;

/// Makes up display names from authored word lists, for new players and for computer opponents.
class NameGenerator {
public:
    /// The lists shipped with the game. They are in use until others are initialised.
    static NameGenerator Load();

    /// Makes these lists the ones in use.
    void Initialize() const;
    /// Makes the shipped lists the ones in use, or none when their file is broken, which throws.
    static void LoadShipped();

    /// A handle such as "BraveOtter".
    static std::string Generate();

    /// A first and a last name in the country's language, or a handle where we have no such names.
    static std::string GetNameByCountry(std::string_view countryCode, GenderType gender);

    void Describe(JsonArchive& json);

private:
    static const NameGenerator& Instance();

    std::vector<std::string> m_AdjectiveList;
    std::vector<std::string> m_NounList;
    CountryLanguageDictionary m_CountryLanguageDictionary;
    LocalizedNamesDictionary m_LocalizedNames;
};

} // namespace Pipstone
