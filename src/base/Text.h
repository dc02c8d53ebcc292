#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// All text is UTF-8. Case, white space and accents follow Unicode.

namespace Pipstone {

std::string ToLower(std::string_view text);
/// Upper case by the rules of a language code such as "tr"; an empty or unknown code gives the invariant rules.
std::string ToUpper(std::string_view text, std::string_view language = {});
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
std::string RemoveAccents(std::string_view text);
/// In any script.
bool IsDecimalDigit(char16_t unit);

/// A view of the text without its outer white space.
std::string_view Trim(std::string_view text);
/// Each run of white space, of any kind, as one plain space.
std::string CollapseWhiteSpace(std::string_view text);

/// Empty pieces are kept, so the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Malformed input becomes replacement characters.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::size_t Utf16Length(std::string_view text);
/// At most `length` UTF-16 units of the text, cut between characters: half of a surrogate pair would come out as a
/// replacement character.
std::string CutToUtf16Length(std::string_view text, std::size_t length);
/// Whether the text is well-formed and free of control characters, line and paragraph separators, and the
/// bidirectional embeddings, overrides and isolates that reorder the text around them: what a name may hold that
/// other players see.
bool IsPrintable(std::string_view text);

/// Fills the numbered placeholders {0}, {1}, ... of an authored text; doubled braces stand for themselves. The
/// arguments are never searched for placeholders. Throws `std::invalid_argument` for a placeholder it cannot fill.
/// A count picks the words that go with it by the plural rules of the language, a code such as "pt-br":
/// "{0, plural, one {# coin} other {# coins}}", where # stands for the count. The categories are zero, one, two, few,
/// many and other; other must be there, and is what a category without a branch of its own, or no number, takes.
std::string FormatNumbered(std::string_view format, std::span<const std::string> arguments,
                           std::string_view language = "en");

/// Encodes every byte but letters, digits and "-._~", for use in any part of an address or a form.
std::string PercentEncode(std::string_view text);
/// Undoes `PercentEncode`. A malformed escape is left as it is.
std::string PercentDecode(std::string_view text);

/// Replaces each backslash, "u" or "U" and four hexadecimal digits with the UTF-16 unit that they name.
std::string UnescapeUnicode(std::string_view text);

} // namespace Pipstone
