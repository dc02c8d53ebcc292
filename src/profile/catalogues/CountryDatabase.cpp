#include "profile/catalogues/CountryDatabase.h"

#include "base/Folders.h"
#include "base/PerRun.h"
#include "base/Random.h"
#include "base/Text.h"
#include "platform/Regions.h"

namespace Pipstone {

namespace {

struct CountryData {
    std::vector<std::string> RandomCountries;
    std::string DefaultLanguage;
    std::string UnknownFlag;

    void Describe(JsonArchive& json)
    {
        json.Field("_RandomCountries", RandomCountries);
        json.Field("_DefaultLanguage", DefaultLanguage);
        json.Field("_UnknownFlag", UnknownFlag);
    }
};

struct CountryCatalogue {
    CountryData Data = ReadJsonAsset<CountryData>("data/countries.json");
    std::vector<std::string> Codes = Regions::Codes();
};

const CountryCatalogue& Countries()
{
    return PerRun<CountryCatalogue>();
}

/// Fonts draw a country's two regional indicator letters as its flag.
Sprite FlagOf(std::string_view lowerCaseCode)
{
    std::u16string indicators;
    for (const char letter : lowerCaseCode) {
        indicators += u"🇦";
        indicators.back() += static_cast<char16_t>(letter - 'a');
    }
    return Sprite::Glyph(ToUtf8(indicators));
}

std::string ListLanguageFor(const std::string& language)
{
    if (Regions::HasNamesIn(language)) {
        return language;
    }
    const std::string parent = Split(language, '-').front();
    return CountryDatabase::HasCountry(parent) && Regions::HasNamesIn(parent) ? parent
                                                                              : Countries().Data.DefaultLanguage;
}

} // namespace

void CountryDatabase::Initialize()
{
    Countries();
}

Sprite CountryDatabase::GetFlag(std::string_view code)
{
    return HasCountry(code) ? FlagOf(ToLower(code)) : Sprite::Glyph(Countries().Data.UnknownFlag);
}

bool CountryDatabase::HasCountry(std::string_view code)
{
    const std::vector<std::string>& codes = Countries().Codes;
    return std::ranges::find(codes, ToLower(code)) != codes.end();
}

std::string CountryDatabase::GetRandomCode()
{
    return Random::Pick(Countries().Data.RandomCountries);
}

std::vector<CountryInfo> CountryDatabase::GetList(std::string_view languageCode)
{
    std::vector<CountryInfo> list;
    for (const auto& [code, name] : Regions::NamesIn(ListLanguageFor(ToLower(languageCode)))) {
        list.push_back({.NativeName = name, .SearchName = RemoveAccents(name), .Code = code, .Flag = FlagOf(code)});
    }
    return list;
}

} // namespace Pipstone
