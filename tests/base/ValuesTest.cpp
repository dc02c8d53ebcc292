/*
 * Pins down the basic conversions that the rest of the game relies on: JSON, numbers, text,
 * hashes, dates and enum names. Most cases sit at a border, such as the last value that fits, a
 * cut inside a character or text that is almost valid. Parsers report bad input by an empty
 * result, while a malformed format pattern throws.
 */
#include "base/EnumNames.h"
#include "base/Hash.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Ticks.h"

#include <gtest/gtest.h>

#include <climits>

namespace Pipstone {
namespace {

// The gap between 0 and 6 gives the tests numbers, such as 3, that belong to no enumerator.
enum class Suit { Blank, Six = 6 };

// Each member has a default that differs from zero or empty where possible, so a test can tell a
// kept default from a value that was read.
struct Sample {
    std::int64_t Time = 0;
    float Ratio = 0.1F;
    Suit Kind = Suit::Six;
    std::vector<int> List{1};
    std::optional<std::string> Note;

    // The order of these calls is the order of the written fields.
    void Describe(JsonArchive& json)
    {
        json.Field("Time", Time);
        json.Field("Ratio", Ratio);
        json.Field("Kind", Kind);
        json.Field("List", List);
        json.Field("Note", Note);
    }
};

TEST(Json, WritesInDeclarationOrderAndKeepsDefaultsForWhatIsMissing)
{
    // An unknown field is skipped, null keeps the default and an empty list replaces the default
    // one. The time is above 2^53, so reading it through a double would lose its last digit.
    const auto sample = FromJson<Sample>(R"({"Other":1,"Note":"","List":[],"Time":638000000000000001,"Kind":null})");
    EXPECT_EQ(ToJson(sample), R"({"Time":638000000000000001,"Ratio":0.1,"Kind":6,"List":[],"Note":""})");
    EXPECT_FALSE(FromJson<Sample>("{}").Note);
}

TEST(Json, RefusesWhatDoesNotFit)
{
    // The depth limit holds even inside a field that would be ignored, so hostile nesting cannot
    // exhaust the stack.
    const std::string deep = R"({"Other":)" + std::string(9000, '[') + std::string(9000, ']') + "}";
    // The numbers just miss their types: 2147483648 is one more than an int holds, and 1e99 is
    // beyond a float. One bad member refuses the whole text.
    for (const std::string& text : std::vector<std::string>{"", "{", "[]", R"({"Time":"1"})", R"({"Time":1.5})",
                                                            R"({"List":[2147483648]})", R"({"Ratio":1e99})", deep}) {
        EXPECT_FALSE(TryFromJson<Sample>(text)) << text.substr(0, 40);
    }
}

TEST(Numbers, ParsingTakesTheWholeTextOrNothing)
{
    EXPECT_EQ(ParseNumber(" +12\n"), 12);
    EXPECT_EQ(ParseNumber("-2147483648"), INT_MIN);
    for (const char* text : {"", "+", "+-1", "1 2", "1.0", "12x", "2147483648"}) {
        EXPECT_FALSE(ParseNumber(text)) << text;
    }
    EXPECT_FALSE(ParseNumber<float>("nan"));
    EXPECT_FALSE(ParseNumber<float>("inf"));
}

TEST(Numbers, ArithmeticSaturates)
{
    EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(SaturatingMultiply(INT_MAX, -2), INT_MIN);
    // The true result, 2147483648, does not fit an int, so the largest int stands in for it.
    EXPECT_EQ(SaturatingAbs(INT_MIN), INT_MAX);
    EXPECT_EQ(SaturatingCast<int>(-1e30), INT_MIN);
}

TEST(Text, FollowsUnicode)
{
    // Turkish has a dotted capital İ, so the language decides the result.
    EXPECT_EQ(ToUpper("istanbul", "tr"), "İSTANBUL");
    EXPECT_EQ(ToUpper("istanbul", "zh-hans"), "ISTANBUL");
    EXPECT_EQ(RemoveAccents("São Tomé"), "Sao Tome");
    // Trimming covers Unicode spaces as well: a no-break space in front and an ideographic one at
    // the end.
    EXPECT_EQ(Trim("\u00A0 a b\u3000"), "a b");
    EXPECT_EQ(Utf16Length("a😀"), 3U);
    // The emoji takes two UTF-16 units, so a limit of 2 falls in its middle; the whole character
    // is dropped rather than cut in half.
    EXPECT_EQ(CutToUtf16Length("a😀b", 2), "a");
    EXPECT_EQ(CutToUtf16Length("a😀b", 3), "a😀");
    EXPECT_FALSE(IsPrintable("a\xC3"));
    // The two surrogate escapes join into one character, and an escape with only three digits
    // stays as written.
    EXPECT_EQ(UnescapeUnicode(R"(\u00e9 \ud83d\uDE00 \u00e)"), R"(é 😀 \u00e)");
}

TEST(Text, ArgumentsAndAddressesCannotInjectAnything)
{
    const std::vector<std::string> arguments{"{1}", "b"};
    // Arguments are inserted once and not scanned again: {0} becomes the text "{1}", which then
    // stays. Doubled braces give single ones.
    EXPECT_EQ(FormatNumbered("{1}{0} {{x}}", arguments), "b{1} {x}");
    EXPECT_THROW(FormatNumbered("{2}", arguments), std::invalid_argument);
    EXPECT_EQ(PercentEncode("a b&é\n"), "a%20b%26%C3%A9%0A");
    // An incomplete escape at the end is kept as plain text.
    EXPECT_EQ(PercentDecode("a%20b%2"), "a b%2");
}

TEST(Text, ACountPicksItsWordsByThePluralRulesOfTheLanguage)
{
    // Each branch starts with the letter of its category, and # prints the count, so the result
    // shows both. The zero and two branches leave the count out.
    constexpr std::string_view Counted = "{0, plural, zero {z} one {o#} two {t} few {f#} many {m#} other {x#}}";
    struct Case {
        std::string_view Language;
        std::string Count;
        std::string_view Shown;
    };
    // The rules go by language and not by value alone: 0 takes "one" in French but "other" in
    // English. In Russian 21 is "one" while 11 is "many", and a fraction is "other". A count that
    // is no number also takes "other".
    for (const auto& [language, count, shown] : {Case{"en", "1", "o1"},
                                                 {"en", "0", "x0"},
                                                 {"en", "21", "x21"},
                                                 {"fr", "0", "o0"},
                                                 {"pt-br", "0", "o0"},
                                                 {"de", "1", "o1"},
                                                 {"ru", "21", "o21"},
                                                 {"ru", "3", "f3"},
                                                 {"ru", "11", "m11"},
                                                 {"ru", "1.5", "x1.5"},
                                                 {"ar", "0", "z"},
                                                 {"ar", "2", "t"},
                                                 {"ar", "7", "f7"},
                                                 {"ar", "11", "m11"},
                                                 {"ar", "100", "x100"},
                                                 {"zh-hans", "1", "x1"},
                                                 {"en", "ten", "xten"}}) {
        const std::vector<std::string> arguments{count};
        EXPECT_EQ(FormatNumbered(Counted, arguments, language), shown) << language << " " << count;
    }

    // A branch takes other placeholders, a category without a branch takes other's, and an argument stays as it is.
    const std::vector<std::string> arguments{"2", "#{0}"};
    // With a count of 2, # inside the branch prints 2 and {1} inserts "#{0}" untouched. The last #
    // stands outside the braces and stays a plain character.
    EXPECT_EQ(FormatNumbered("{0, plural, one {a} other {# of {1}}} #", arguments), "2 of #{0} #");
    // The faults in turn: no other branch, a missing closing brace, a missing comma, an unknown
    // kind, stray text after a branch, and an argument that does not exist.
    for (const char* malformed : {"{0, plural, one {a}}", "{0, plural, one {a} other {b}", "{0, plural one {a}}",
                                  "{0, choice, other {a}}", "{0, plural, other {a} x}", "{2, plural, other {a}}"}) {
        EXPECT_THROW(FormatNumbered(malformed, arguments), std::invalid_argument) << malformed;
    }
}

TEST(Hash, MatchesPublishedVectors)
{
    // Evaluated at compile time, so the checksum can serve in constant expressions. The result is
    // a signed 32-bit number and may be negative.
    static_assert(Crc32("CANCEL") == -1494351116);
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(HmacSha1("key", "The quick brown fox jumps over the lazy dog")),
              "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
    EXPECT_EQ(ToBase64("fooba"), "Zm9vYmE=");
    EXPECT_EQ(FromBase64("Zm9vYg=="), "foob");
    // Refused are an incomplete group, padding before the end, padding alone and a trailing space.
    for (const char* text : {"Zm9", "Zm=v", "====", "Zm9 "}) {
        EXPECT_FALSE(FromBase64(text)) << text;
    }
}

TEST(Ticks, ConvertToAndFromTheCalendar)
{
    EXPECT_EQ((DateTime{.Year = 1970}.ToTicks()), UnixEpochTicks);
    const DateTime leapDay{2024, 2, 29, 23, 59, 58};
    EXPECT_EQ(DateTime::FromTicks(leapDay.ToTicks()), leapDay);
    // Ticks before the calendar begins give its first moment instead of a negative date.
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime{});
}

TEST(EnumNames, KnowTheEnumeratorsAndNoOtherNumbers)
{
    EXPECT_EQ(EnumName(Suit::Six), "Six");
    // A number without an enumerator is written as digits, while turning such a number into the
    // enum fails below.
    EXPECT_EQ(EnumName(static_cast<Suit>(3)), "3");
    EXPECT_EQ(ParseEnum<Suit>("Blank"), Suit::Blank);
    EXPECT_FALSE(EnumFromNumber<Suit>(3));
}

} // namespace
} // namespace Pipstone
