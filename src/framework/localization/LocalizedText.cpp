/*
 * Turns a key or a literal text into the words a label shows: look-up in the current language,
 * filling of placeholders, then case. Most paths run through Compose, which fixes the order of
 * those steps. The glyphset functions also set reading direction and font, while the plain ones
 * change the text alone. Nothing here remembers a label, so a caller must set its text again after
 * a change of language.
 */
#include "framework/localization/LocalizedText.h"

#include "base/EnumNames.h"
#include "base/Log.h"
#include "base/Text.h"
#include "framework/localization/LocalizationManager.h"

#include <algorithm>

namespace Pipstone {
namespace {

std::string Fill(std::string_view text, const TextArguments& args)
{
    // Without arguments the formatter is skipped, so a text that contains {0} or a lone brace
    // comes out as it stands.
    return args.empty() ? std::string(text)
                        : FormatNumbered(text, args, LocalizationManager::Instance()->CurrentLanguageCode());
}

/// Line breaks come first: upper case would hide them, and an argument may be another player's name.
std::string Compose(std::string_view text, TextCase textCase, const TextArguments& args)
{
    // For example, `Hi\n{0}` with the argument Ann gets its line break, then the name, and Upper
    // makes it HI above ANN. The case applies to the arguments too.
    const std::string filled = Fill(ReplaceAll(text, "\\n", "\n"), args);
    return textCase == TextCase::Upper ? ToUpper(filled, LocalizationManager::Instance()->GetCulture()) : filled;
}

} // namespace

std::string Localize(LocalizationKeyEnum key, const TextArguments& args)
{
    return Compose(LocalizationManager::Instance()->GetTextValue(key), TextCase::AsWritten, args);
}

void LocalizationGlyphsetExt::SetLocalizedText(Ref<Label> label, LocalizationKeyEnum key, FontKeyEnum fontID,
                                               TextCase textCase, const TextArguments& args)
{
    if (label && key == LocalizationKeyEnum::None) {
        label->SetText("[No Translation Assigned]");
        return;
    }
    // A failed look-up or format ends as a log line. If composing throws, the label keeps its old
    // text and font, though its direction has been set already.
    try {
        SetLocalizedTextLiteral(label, LocalizationManager::Instance()->GetTextValue(key), fontID, textCase, args);
    } catch (const std::exception& error) {
        Log::Error("Error setting localized text: {0} - {1}", KeyName(key), error.what());
    }
}

void LocalizationGlyphsetExt::SetLocalizedText(Ref<Label> label, std::string_view keyName, FontKeyEnum fontID,
                                               TextCase textCase, const TextArguments& args)
{
    // This overload catches nothing, so an exception from the look-up or the formatting reaches
    // the caller.
    if (label && keyName.empty()) {
        label->SetText("");
        Log::Warning("[GetLocalizationText] key is empty. ({})", label->Object()->Name());
        return;
    }
    const std::string text = LocalizationManager::Instance()->GetTextValue(keyName);
    // A key whose text is empty shows its own name. The look-up result stays in a local because
    // only a view of it is passed on.
    SetLocalizedTextLiteral(label, text.empty() ? keyName : text, fontID, textCase, args);
}

void LocalizationGlyphsetExt::SetLocalizedTextLiteral(Ref<Label> label, std::string_view text, FontKeyEnum fontID,
                                                      TextCase textCase, const TextArguments& args)
{
    if (label) {
        label->SetRightToLeft(LocalizationManager::Instance()->IsLanguageRTL());
        label->SetText(Compose(text, textCase, args));
        label->SetFont(LocalizationManager::Instance()->GetFont(fontID));
    }
}

std::string LocalizationGlyphsetExt::ReverseNumbers(std::string_view inputStr)
{
    std::u16string units = ToUtf16(inputStr);
    for (auto run = units.begin(); run != units.end();) {
        run = std::find_if(run, units.end(), IsDecimalDigit);
        const auto end = std::find_if_not(run, units.end(), IsDecimalDigit);
        // The exchange hands over the start of the run and moves `run` past it, so each digit is
        // reversed once: `12 ab 345` becomes `21 ab 543`. With no digits left, both ends meet at
        // the end and the loop stops.
        std::reverse(std::exchange(run, end), end);
    }
    return ToUtf8(units);
}

void LocalizationTextExt::SetLocalizedText(Ref<Label> label, LocalizationKeyEnum key, const TextArguments& args)
{
    if (label) {
        // Fill is called directly here, so a written `\n` stays two characters; the overload with
        // a TextCase turns it into a line break.
        label->SetText(Fill(LocalizationManager::Instance()->GetTextValue(key), args));
    }
}

void LocalizationTextExt::SetLocalizedText(Ref<Label> label, LocalizationKeyEnum key, TextCase textCase,
                                           const TextArguments& args)
{
    if (label) {
        label->SetText(Compose(LocalizationManager::Instance()->GetTextValue(key), textCase, args));
    }
}

FontKeyEnum FontOf(const Label& label)
{
    const auto name = label.Object()->Field<std::string>("fontKey");
    const std::optional<FontKeyEnum> style = ParseEnum<FontKeyEnum>(name);
    if (!style) {
        throw TemplateError("There is no text style called " + name);
    }
    return *style;
}

} // namespace Pipstone
