#include "framework/essentials/NameGenerator.h"

#include "base/Folders.h"
#include "base/PerRun.h"
#include "base/Random.h"
#include "base/Text.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

using GeneratorInUse = std::optional<NameGenerator>;

/// Draws in a fixed order, so that a seed gives the same name with every compiler.
std::string DrawPair(const std::vector<std::string>& firsts, const char* gap, const std::vector<std::string>& seconds)
{
    const std::string& first = Random::Pick(firsts);
    return first + gap + Random::Pick(seconds);
}

} // namespace

void LocalizedNames::Describe(JsonArchive& json)
{
    json.Field("LanguageCode", LanguageCode);
    json.Field("MaleNames", MaleNames);
    json.Field("FemaleNames", FemaleNames);
    json.Field("LastNames", LastNames);
}

NameGenerator NameGenerator::Load()
{
    return ReadJsonAsset<NameGenerator>("data/names.json");
}

void NameGenerator::Initialize() const
{
    PerRun<GeneratorInUse>() = *this;
}

void NameGenerator::LoadShipped()
{
    // Empty lists are in use before the file is read, so that a broken one is reported once and names are still made.
    NameGenerator().Initialize();
    Load().Initialize();
}

std::string NameGenerator::Generate()
{
    const NameGenerator& lists = Instance();
    if (lists.m_AdjectiveList.empty() || lists.m_NounList.empty()) {
        // Without the word lists, which a broken install may lack, a number tells one new player from another.
        return fmt::format("Player{}", Random::Range(1000, 10000));
    }
    return DrawPair(lists.m_AdjectiveList, "", lists.m_NounList);
}

std::string NameGenerator::GetNameByCountry(std::string_view countryCode, GenderType gender)
{
    const std::string* language = Instance().m_CountryLanguageDictionary.Find(ToLower(countryCode));
    const LocalizedNames* names = language ? Instance().m_LocalizedNames.Find(*language) : nullptr;
    if (!names) {
        return Generate();
    }
    const std::vector<std::string>& firstNames = gender == GenderType::Female ? names->FemaleNames : names->MaleNames;
    return firstNames.empty() || names->LastNames.empty() ? Generate() : DrawPair(firstNames, " ", names->LastNames);
}

void NameGenerator::Describe(JsonArchive& json)
{
    json.Field("_AdjectiveList", m_AdjectiveList);
    json.Field("_NounList", m_NounList);
    json.Field("_CountryLanguageDictionary", m_CountryLanguageDictionary);
    json.Field("_LocalizedNames", m_LocalizedNames);
}

const NameGenerator& NameGenerator::Instance()
{
    if (!PerRun<GeneratorInUse>()) {
        LoadShipped();
    }
    return *PerRun<GeneratorInUse>();
}

} // namespace Pipstone
