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
    /// Empty when the file is broken: the known codes and their names do not come from it.
    CountryData Data;
    std::vector<std::string> Codes = Regions::Codes();
};

using CatalogueInUse = std::optional<CountryCatalogue>;

const CountryCatalogue& Countries()
{
    if (!PerRun<CatalogueInUse>()) {
        CountryDatabase::Initialize();
    }
    return *PerRun<CatalogueInUse>();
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
    // In place before the file is read, so that a broken one is reported once and every later use goes on without it.
    CountryCatalogue& catalogue = PerRun<CatalogueInUse>().emplace();
    catalogue.Data = ReadJsonAsset<CountryData>("data/countries.json");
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
    // Without the list an opponent comes from nowhere in particular, and shows no flag.
    const std::vector<std::string>& codes = Countries().Data.RandomCountries;
    return codes.empty() ? std::string() : Random::Pick(codes);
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
