/*
 * Converts, compares and fills in UTF-8 text. Case, accents and lengths go through ICU's UTF-16
 * strings and back, where malformed bytes turn into U+FFFD, while the functions that trim or check
 * walk the bytes in place and see such bytes as negative characters. `FormatNumbered` hands its
 * views to `NumberedFormat`, in which `Fill` copies literal text and passes each braced part to
 * `Placeholder`, which calls `Fill` again for the plural branch it picks. A format that cannot be
 * filled throws `std::invalid_argument`.
 */
#include "base/Text.h"

#include "base/Numbers.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/plurrule.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Pipstone {
namespace {

icu::UnicodeString ToIcu(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int>(text.size())));
}

std::string FromIcu(const icu::UnicodeString& text)
{
    std::string result;
    return text.toUTF8String(result);
}

/// The value of exactly `count` hexadecimal digits at `offset`.
template <class Char>
std::optional<unsigned> HexAt(std::basic_string_view<Char> text, std::size_t offset, std::size_t count)
{
    if (offset + count > text.size()) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const Char character : text.substr(offset, count)) {
        // Unsigned, or a `char` from 0x80 up could be negative and pass as ASCII. The limit keeps
        // out digits of other scripts, which `u_digit` also knows.
        const auto code = static_cast<std::make_unsigned_t<Char>>(character);
        const int digit = code < 0x80 ? u_digit(code, 16) : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = (value * 16) + digit;
    }
    return value;
}

/// The index of the brace that closes the one at the start of the text, past the braces of any branches inside.
std::size_t ClosingBrace(std::string_view text)
{
    int depth = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The text must start with an opening brace, as an ordinary first character leaves the
        // depth at 0 and gives index 0. "{a{b}}" goes 1, 1, 2, 2, 1, 0 and gives 5.
        depth += text[index] == '{' ? 1 : text[index] == '}' ? -1 : 0;
        if (depth == 0) {
            return index;
        }
    }
    return std::string_view::npos;
}

/// The count's plural category in the language, such as "one" or "few". What is no number counts as "other".
std::string PluralCategory(const std::string& count, std::string_view language)
{
    const std::optional<double> number = ParseNumber<double>(count);
    if (!number) {
        return "other";
    }
    // Made once for each language: finding the rules is slow.
    thread_local std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> rulesOf;
    auto rules = rulesOf.find(language);
    if (rules == rulesOf.end()) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = icu::Locale::forLanguageTag(std::string(language), status);
        std::unique_ptr<icu::PluralRules> made(U_SUCCESS(status) ? icu::PluralRules::forLocale(locale, status)
                                                                 : nullptr);
        // A language whose rules cannot be found is kept as null, so the failed search is not
        // repeated either.
        rules = rulesOf.emplace(std::string(language), U_SUCCESS(status) ? std::move(made) : nullptr).first;
    }
    return rules->second ? FromIcu(rules->second->select(*number)) : "other";
}

struct NumberedFormat {
    std::string_view Format;
    std::span<const std::string> Arguments;
    std::string_view Language;

    [[noreturn]] void Refuse(std::string_view problem) const
    {
        throw std::invalid_argument(fmt::format("{} of \"{}\"", problem, Format));
    }

    const std::string& Argument(std::string_view index) const
    {
        const auto number = ParseNumber<std::size_t>(index);
        if (!number || *number >= Arguments.size()) {
            Refuse("No argument for a placeholder");
        }
        return Arguments[*number];
    }

    /// `count` stands for the # of the branch being filled, if any.
    std::string Fill(std::string_view text, const std::string* count = nullptr) const
    {
        std::string result;
        for (std::string_view rest = text; !rest.empty();) {
            // Tested before single braces, so "{{0}}" comes out as the text "{0}".
            if (rest.starts_with("{{") || rest.starts_with("}}")) {
                result += rest.front();
                rest.remove_prefix(2);
            } else if (rest.starts_with('{')) {
                const std::size_t end = ClosingBrace(rest);
                if (end == std::string_view::npos) {
                    Refuse("No argument for a placeholder");
                }
                result += Placeholder(rest.substr(1, end - 1));
                rest.remove_prefix(end + 1);
            } else if (count && rest.starts_with('#')) {
                result += *count;
                rest.remove_prefix(1);
            } else {
                // A lone closing brace stands for itself, as does a # outside a branch.
                result += rest.front();
                rest.remove_prefix(1);
            }
        }
        return result;
    }

    /// "0", or "0, plural, one {# coin} other {# coins}" with the branch that the count's category picks.
    std::string Placeholder(std::string_view inside) const
    {
        const std::size_t comma = inside.find(',');
        const std::string& argument = Argument(inside.substr(0, comma));
        if (comma == std::string_view::npos) {
            return argument;
        }
        std::string_view rest = Trim(inside.substr(comma + 1));
        if (!rest.starts_with("plural")) {
            Refuse("An unknown kind of placeholder");
        }
        rest = Trim(rest.substr(std::strlen("plural")));
        if (!rest.starts_with(',')) {
            Refuse("A malformed plural placeholder");
        }
        const std::string category = PluralCategory(argument, Language);
        std::optional<std::string_view> chosen;
        std::optional<std::string_view> other;
        for (rest = Trim(rest.substr(1)); !rest.empty(); rest = Trim(rest)) {
            const std::size_t open = rest.find('{');
            // Counted from `open`. In "one {# coin} other {# coins}" `open` is 4 and `close` 7, so
            // the branch is the 6 characters "# coin" and 12 are removed.
            const std::size_t close = open == std::string_view::npos ? open : ClosingBrace(rest.substr(open));
            if (close == std::string_view::npos) {
                Refuse("A malformed plural placeholder");
            }
            const std::string_view name = Trim(rest.substr(0, open));
            const std::string_view branch = rest.substr(open + 1, close - 1);
            if (name == "other") {
                other = branch;
            } else if (name == category) {
                chosen = branch;
            }
            rest.remove_prefix(open + close + 1);
        }
        // Refused even if another branch fits, so that a faulty format fails for each count and
        // not just for some.
        if (!other) {
            Refuse("A plural placeholder without a branch for other counts");
        }
        // A branch may hold placeholders of its own, and a plural among them sets its own count
        // for the # inside it.
        return Fill(chosen.value_or(*other), &argument);
    }
};

} // namespace

std::string ToLower(std::string_view text)
{
    // The root locale keeps the result independent of the player's language: "I" becomes "i", and
    // not the dotless letter of Turkish.
    return FromIcu(ToIcu(text).toLower(icu::Locale::getRoot()));
}

std::string ToUpper(std::string_view text, std::string_view language)
{
    return FromIcu(ToIcu(text).toUpper(icu::Locale(std::string(language).c_str())));
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right)
{
    // Full case folding can change the length, so "Straße" equals "STRASSE".
    return ToIcu(left).caseCompare(ToIcu(right), U_FOLD_CASE_DEFAULT) == 0;
}

std::string RemoveAccents(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decomposer = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }

    // Decomposition splits "é" into "e" and a combining mark, which the loop drops. Letters that
    // do not decompose, such as "ø", stay.
    const icu::UnicodeString decomposed = decomposer->normalize(ToIcu(text), status);
    icu::UnicodeString plain;
    for (int index = 0; index < decomposed.length(); index = decomposed.moveIndex32(index, 1)) {
        if (const UChar32 character = decomposed.char32At(index); u_charType(character) != U_NON_SPACING_MARK) {
            plain.append(character);
        }
    }
    // Joins again what decomposition split without marks, such as Korean syllables.
    return FromIcu(composer->normalize(plain, status));
}

bool IsDecimalDigit(char16_t unit)
{
    // Decimal digits of other scripts count too, but only those that fit in one unit, as half of a
    // surrogate pair is no digit.
    return u_isdigit(unit) != 0;
}

std::string_view Trim(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto size = static_cast<int>(text.size());
    // `first` stays -1 until something other than white space appears, and `last` is the end of
    // the latest such character: "  ab " gives 2 and 4. The result is a view into `text` and must
    // not outlive its characters.
    int first = -1;
    int last = 0;
    for (int index = 0; index < size;) {
        const int start = index;
        UChar32 character = 0;
        U8_NEXT(bytes, index, size, character); // NOLINT(bugprone-inc-dec-in-conditions): ICU's own macro
        // Malformed bytes give a negative character and count as text, so they are kept.
        if (character < 0 || !u_isUWhiteSpace(character)) {
            first = first < 0 ? start : first;
            last = index;
        }
    }
    return first < 0 ? text.substr(0, 0) : text.substr(first, last - first);
}

std::string CollapseWhiteSpace(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto size = static_cast<int>(text.size());
    std::string collapsed;
    for (int index = 0; index < size;) {
        const int start = index;
        UChar32 character = 0;
        U8_NEXT(bytes, index, size, character); // NOLINT(bugprone-inc-dec-in-conditions): ICU's own macro
        if (character < 0 || !u_isUWhiteSpace(character)) {
            collapsed.append(text.substr(start, index - start));
        } else if (!collapsed.ends_with(' ')) {
            // The ends are not trimmed: a run there leaves one space too.
            collapsed += ' ';
        }
    }
    return collapsed;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    // There is one piece more than there are separators, so empty text gives one empty piece, and
    // "a,,b" split at commas has an empty one in the middle.
    std::vector<std::string> pieces(1);
    for (const char character : text) {
        if (character == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += character;
        }
    }
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator)
{
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // An empty `from` would be found at 0 forever. The search goes on behind each match, so
    // inserted text is not searched again, and "a" can become "aa".
    for (std::size_t found = 0; !from.empty() && (found = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::u16string ToUtf16(std::string_view text)
{
    const icu::UnicodeString units = ToIcu(text);
    return {units.getBuffer(), static_cast<std::size_t>(units.length())};
}

std::string ToUtf8(std::u16string_view text)
{
    return FromIcu(icu::UnicodeString(text.data(), static_cast<int>(text.size())));
}

std::size_t Utf16Length(std::string_view text)
{
    // A character above U+FFFF counts as two.
    return ToIcu(text).length();
}

std::string CutToUtf16Length(std::string_view text, std::size_t length)
{
    const icu::UnicodeString units = ToIcu(text);
    if (length >= static_cast<std::size_t>(units.length())) {
        return FromIcu(units);
    }
    const auto end = static_cast<std::int32_t>(length);
    // Moves a cut inside a surrogate pair back before it, so the result may be one unit shorter:
    // "a" and U+1F600 cut to 2 units leave "a".
    return FromIcu(units.tempSubString(0, units.getChar32Start(end)));
}

bool IsPrintable(std::string_view text)
{
    const auto isReordering = [](UChar32 character) {
        // These marks change the direction of the text around them. Their category is format, not
        // control, so the category tests below would miss them.
        return (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
    };
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 character = 0;
        U8_NEXT(text.data(), offset, length, character); // NOLINT(bugprone-inc-dec-in-conditions): ICU's own macro
        const auto type = static_cast<UCharCategory>(u_charType(character));
        // Tabs and line breaks are control characters, so only text of a single line passes. Empty
        // text passes as well.
        if (character < 0 || type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
            isReordering(character)) {
            return false;
        }
    }
    return true;
}

std::string FormatNumbered(std::string_view format, std::span<const std::string> arguments, std::string_view language)
{
    return NumberedFormat{.Format = format, .Arguments = arguments, .Language = language}.Fill(format);
}

std::string PercentEncode(std::string_view text)
{
    std::string result;
    for (const unsigned char byte : text) {
        // `u_isalnum` takes the byte for a code point, and 0xE9 would be a letter, so the range is
        // tested first. "é" becomes "%C3%A9".
        if ((byte < 0x80 && u_isalnum(byte)) || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            result += static_cast<char>(byte);
        } else {
            result += fmt::format("%{:02X}", byte);
        }
    }
    return result;
}

std::string PercentDecode(std::string_view text)
{
    std::string result;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // A percent sign without two hexadecimal digits after it stays as it is, so "100%" comes
        // through unchanged. A plus sign does not become a space.
        if (const auto byte = text[index] == '%' ? HexAt(text, index + 1, 2) : std::nullopt) {
            result += static_cast<char>(*byte);
            index += 2;
        } else {
            result += text[index];
        }
    }
    return result;
}

std::string UnescapeUnicode(std::string_view text)
{
    const std::u16string units = ToUtf16(text);
    std::u16string result;
    for (std::u16string_view rest = units; !rest.empty();) {
        const bool escaped = rest.starts_with(u"\\u") || rest.starts_with(u"\\U");
        const auto unit = escaped ? HexAt(rest, 2, 4) : std::nullopt;
        // Works in UTF-16 units, so that two escapes such as D83D and DE00 join into one character
        // in the final conversion. An escape without four digits is copied as it stands.
        result += unit ? static_cast<char16_t>(*unit) : rest.front();
        rest.remove_prefix(unit ? 6 : 1);
    }
    return ToUtf8(result);
}

} // namespace Pipstone
