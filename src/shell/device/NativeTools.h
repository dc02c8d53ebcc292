#pragma once

#include <string>

namespace Pipstone {

/// The device's language, country and identifier, in the lower-case forms that the texts and the servers use.
class NativeTools {
public:
    /// Such as "en". Brazilian Portuguese has texts of its own, and so is "pt-br".
    static std::string GetLanguageCode();
    /// Such as "en-gb".
    static std::string GetLanguageTag();
    static std::string GetCountryCode();
    static std::string GetUDIDCode();

    /// The game's code for a language that a device reports with this code and tag.
    static std::string LanguageCodeFor(const std::string& code, const std::string& tag);
};

} // namespace Pipstone
