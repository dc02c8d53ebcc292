#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pipstone {

/// The world's countries and their names, from the system's locale data. All codes are lower case.
class Regions {
public:
    struct Named {
        std::string Code;
        std::string Name;
    };

    /// Every two-letter country code.
    static std::vector<std::string> Codes();

    /// Whether there are names in a language such as "de" or "pt-br".
    static bool HasNamesIn(std::string_view language);

    /// Every country, in the language's alphabetical order.
    static std::vector<Named> NamesIn(std::string_view language);
};

} // namespace Pipstone
