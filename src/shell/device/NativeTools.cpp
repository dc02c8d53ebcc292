/*
 * Reads the device's language, country and identifier, and lower-cases all but the identifier. The
 * tag has a say in the language code only when the language is Portuguese.
 */
#include "shell/device/NativeTools.h"

#include "base/Text.h"
#include "platform/Device.h"

namespace Pipstone {
namespace {

/// Some devices still report Hebrew and Indonesian by their withdrawn codes.
std::string Modernized(const std::string& language)
{
    std::string code = ToLower(language);
    if (code == "iw") {
        return "he";
    }
    return code == "in" ? "id" : code;
}

} // namespace

std::string NativeTools::GetLanguageCode()
{
    return LanguageCodeFor(Device::LanguageCode(), Device::LanguageTag());
}

std::string NativeTools::GetLanguageTag()
{
    return Modernized(Device::LanguageTag());
}

std::string NativeTools::GetCountryCode()
{
    return ToLower(Device::CountryCode());
}

std::string NativeTools::GetUDIDCode()
{
    return Device::Identifier();
}

std::string NativeTools::LanguageCodeFor(const std::string& code, const std::string& tag)
{
    std::string language = Modernized(code);
    if (language == "pt" || language == "pt-pt") {
        // "pt" with the tag "pt-BR" gives "pt-br", and with "pt-PT" it gives "pt".
        return Modernized(tag) == "pt-br" ? "pt-br" : "pt";
    }
    return language;
}

} // namespace Pipstone
