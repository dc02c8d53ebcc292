/*
 * Prepares text for ParseNumber and matches truth values against the words that BoolText gives.
 */
#include "base/Numbers.h"

#include "base/Text.h"

namespace Pipstone {

std::string_view BareNumber(std::string_view text)
{
    text = Trim(text);
    // std::from_chars takes no leading plus. "+-5" keeps its plus and is therefore refused, not
    // read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    return text;
}

std::optional<bool> ParseBool(std::string_view text)
{
    for (const bool value : {false, true}) {
        if (EqualsIgnoreCase(Trim(text), BoolText(value))) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Pipstone
