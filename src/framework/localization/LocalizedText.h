#pragma once

#include "engine/widgets/Controls.h"
#include "framework/localization/FontKeyEnum.h"
#include "framework/localization/LocalizationKeyEnum.h"

#include <fmt/core.h>

namespace Pipstone {

enum class TextCase { AsWritten, Upper };

/// The values of a text's placeholders {0}, {1}, ...
using TextArguments = std::vector<std::string>;

template <class... Args>
TextArguments Arguments(const Args&... values)
{
    return {fmt::format("{}", values)...};
}

/// The key's text in the current language. With no arguments it is not formatted at all.
std::string Localize(LocalizationKeyEnum key, const TextArguments& args = {});

/// Puts a text on a label together with the language's font and reading direction.
class LocalizationGlyphsetExt {
public:
    static void SetLocalizedText(Ref<Label> label, LocalizationKeyEnum key, FontKeyEnum fontID,
                                 TextCase textCase = TextCase::AsWritten, const TextArguments& args = {});
    static void SetLocalizedText(Ref<Label> label, std::string_view keyName, FontKeyEnum fontID,
                                 TextCase textCase = TextCase::AsWritten, const TextArguments& args = {});
    static void SetLocalizedTextLiteral(Ref<Label> label, std::string_view text, FontKeyEnum fontID,
                                        TextCase textCase = TextCase::AsWritten, const TextArguments& args = {});

    /// Reverses every run of digits, for a renderer that draws right-to-left text by mirroring it whole. Ours orders
    /// such text itself, so labels do not use this.
    static std::string ReverseNumbers(std::string_view inputStr);
};

/// Puts a text on a label, and leaves its font and direction alone.
class LocalizationTextExt {
public:
    static void SetLocalizedText(Ref<Label> label, LocalizationKeyEnum key, const TextArguments& args = {});
    static void SetLocalizedText(Ref<Label> label, LocalizationKeyEnum key, TextCase textCase,
                                 const TextArguments& args = {});
};

/// The style that a kit label names in its field `fontKey`.
FontKeyEnum FontOf(const Label& label);

} // namespace Pipstone
