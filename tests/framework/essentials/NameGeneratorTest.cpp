/*
 * Checks which kind of name a country code yields. The getters are static and read what an
 * instance's Initialize put in place, so a test that needs particular lists installs them first.
 */
#include "framework/essentials/NameGenerator.h"

#include "support/GameTest.h"

namespace Pipstone {
namespace {

using NameGeneratorTest = GameTest;

TEST_F(NameGeneratorTest, GivesAFullNameWhereTheListsAllowOneAndAHandleElsewhere)
{
    FromJson<NameGenerator>(R"({
        "_AdjectiveList": ["Brave"], "_NounList": ["Otter"],
        "_CountryLanguageDictionary": {"de": "de", "is": "is", "jp": "ja"},
        "_LocalizedNames": {
            "de": {"MaleNames": ["Jan"], "FemaleNames": ["Mia"], "LastNames": ["Koch"]},
            "is": {"FemaleNames": ["Saga"]}}})")
        .Initialize();

    EXPECT_EQ(NameGenerator::GetNameByCountry("de", GenderType::Male), "Jan Koch");
    EXPECT_EQ(NameGenerator::GetNameByCountry("DE", GenderType::Female), "Mia Koch");
    // Each code breaks the chain at a different link: "is" has no last names, "jp" leads to a
    // language with no names, and the other two have no dictionary entry. All end in the adjective
    // and noun handle.
    for (const char* country : {"is", "jp", "xx", ""}) {
        EXPECT_EQ(NameGenerator::GetNameByCountry(country, GenderType::Female), "BraveOtter") << country;
    }
}

TEST_F(NameGeneratorTest, MakesANameWithoutItsLists)
{
    // Without lists neither a handle nor a full name can be built, which leaves Player and four
    // digits.
    NameGenerator().Initialize();
    EXPECT_THAT(NameGenerator::Generate(), testing::MatchesRegex("Player[0-9]{4}"));
    EXPECT_THAT(NameGenerator::GetNameByCountry("de", GenderType::Female), testing::MatchesRegex("Player[0-9]{4}"));
}

TEST_F(NameGeneratorTest, ShipsWithNamesForTenLanguages)
{
    EXPECT_THAT(NameGenerator::Generate(), testing::MatchesRegex("[A-Z][a-z]+[A-Z][a-z]+"));
    for (const char* country : {"us", "mx", "br", "fr", "at", "it", "nl", "tr", "id", "se"}) {
        for (const GenderType gender : {GenderType::Male, GenderType::Female}) {
            EXPECT_THAT(NameGenerator::GetNameByCountry(country, gender), testing::HasSubstr(" ")) << country;
        }
    }
}

} // namespace
} // namespace Pipstone
