#pragma once

#include "engine/AssetBundle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Pipstone {

/// One row of the country picker.
struct CountryInfo {
    std::string NativeName;
    /// The name without its accents, for the picker's search.
    std::string SearchName;
    std::string Code;
    Sprite Flag;
};

/// The known countries, their flags and their names. A code may come in either case.
class CountryDatabase {
public:
    /// Loads the catalogue now, which otherwise happens on first use.
    static void Initialize();

    /// A neutral flag stands for a code that is not known.
    static Sprite GetFlag(std::string_view code);
    static bool HasCountry(std::string_view code);

    /// A country for a simulated opponent.
    static std::string GetRandomCode();

    /// Every country in display order, named in this language or else in the default one.
    static std::vector<CountryInfo> GetList(std::string_view languageCode);
};

} // namespace Pipstone
