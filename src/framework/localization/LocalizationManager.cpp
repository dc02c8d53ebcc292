/*
 * Loads the table of languages and fonts, keeps the texts of one current language in memory and
 * looks them up by key. The table must be read before a language is chosen. A change replaces the
 * language, the mirroring and the texts, and only then tells the listeners. Texts are filed under
 * the hash of their name, so lookups by enum key and by name meet in one map, and a missing text
 * yields its name in brackets.
 */
#include "framework/localization/LocalizationManager.h"

#include "base/EnumNames.h"
#include "base/Folders.h"
#include "base/Text.h"
#include "engine/Display.h"
#include "platform/CrashReporter.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

/// The language with that code, or else another variety of it: Brazilian suits Portugal better than English does.
std::string_view ClosestCode(const std::vector<LocalizationData>& languages, std::string_view code)
{
    // "pt-br" gives "pt"; a code without a hyphen is its own family.
    const auto family = [](std::string_view tag) { return tag.substr(0, tag.find('-')); };
    std::string_view closest = LocalizationManager::DefaultLangCode;
    for (const LocalizationData& language : languages) {
        // An exact match, once found, is kept; otherwise the last enabled relative wins. With
        // "pt-br" as the only relative, "pt-pt" gives "pt-br", and a code with no relative gives
        // the default.
        if (!language.IsDisabled && family(language.Code) == family(code) && closest != code) {
            closest = language.Code;
        }
    }
    return closest;
}

} // namespace

void LocalizationData::Describe(JsonArchive& json)
{
    json.Field("Code", Code);
    json.Field("LanguageName", LanguageName);
    json.Field("IsRTL", IsRTL);
    json.Field("IsDisabled", IsDisabled);
}

void LocalizationManager::FontAsset::Describe(JsonArchive& json)
{
    json.Field("Family", Family);
    json.Field("Weight", Weight);
    json.Field("Outlined", Outlined);
}

void LocalizationManager::LocalizationDatabase::Describe(JsonArchive& json)
{
    json.Field("Localizations", Localizations);
    json.Field("Fonts", Fonts);
    json.Field("Default", Default);
}

void LocalizationManager::Initialize()
{
    m_Database = ReadJsonAsset<LocalizationDatabase>("data/localization.json");
    ChangeLanguage(DefaultLangCode);
}

void LocalizationManager::ChangeLanguage(std::string_view languageCode)
{
    if (languageCode.empty()) {
        languageCode = DefaultLangCode;
    }
    const std::string code = ToLower(languageCode);
    // Records the language that was asked for, even if a relative or the default is used in its
    // place.
    CrashReporter::SetCustomKey("language", code);
    if (languageCode == m_Current.Code) {
        return;
    }

    // The lookup is dereferenced unchecked, because the code comes either from this table or from
    // `DefaultLangCode`. The table must therefore contain the default.
    const LocalizationData& language = *GetLocalization(ClosestCode(m_Database.Localizations, code));
    // Read before anything is changed, so an exception here leaves the previous language whole.
    auto texts = ReadJsonAsset<OrderedMap<std::string, std::string>>(fmt::format("texts/{}.json", language.Code));
    m_Current = language;
    Display::SetMirrored(language.IsRTL);
    m_Texts.clear();
    for (auto& [name, text] : texts) {
        m_Texts.emplace(KeyFromName(name), std::move(text));
    }
    // Comes last, so that listeners who fetch their texts again get the new ones.
    m_OnLanguageChange.Emit();
}

std::string LocalizationManager::GetTextValue(LocalizationKeyEnum key) const
{
    const auto text = m_Texts.find(key);
    // An empty text counts as missing, so a gap in a translation shows up as the key's name.
    return text != m_Texts.end() && !text->second.empty() ? text->second : fmt::format("[{0}]", KeyName(key));
}

std::string LocalizationManager::GetTextValue(std::string_view keyName) const
{
    const auto text = m_Texts.find(KeyFromName(keyName));
    // Uses the name as given, since a hash cannot be turned back into an unlisted name. An empty
    // text is returned as it is.
    return text != m_Texts.end() ? text->second : fmt::format("[{0}]", keyName);
}

std::vector<std::string> LocalizationManager::GetTextInEveryLanguage(LocalizationKeyEnum key) const
{
    std::vector<std::string> found;
    for (const LocalizationData& language : GetSupportedLanguages()) {
        // Reads one file per supported language on every call and leaves the current language
        // alone. The files are keyed by name, hence the way back through `KeyName`.
        const auto texts =
            ReadJsonAsset<OrderedMap<std::string, std::string>>(fmt::format("texts/{}.json", language.Code));
        if (const std::string* text = texts.Find(KeyName(key)); text && !text->empty()) {
            found.push_back(*text);
        }
    }
    return found;
}

Font LocalizationManager::GetFont(FontKeyEnum style) const
{
    const FontAsset* font = m_Database.Fonts.Find(EnumName(style));
    return font ? *font : m_Database.Default;
}

std::vector<LocalizationData> LocalizationManager::GetSupportedLanguages() const
{
    // Filters a copy, so the table keeps its disabled languages and `GetLocalization` still finds
    // them.
    std::vector<LocalizationData> languages = m_Database.Localizations;
    std::erase_if(languages, [](const LocalizationData& language) {
        // A language without a readable name is left out too, although `IsLanguageSupported`
        // accepts it.
        return language.IsDisabled || language.LanguageName.empty();
    });
    return languages;
}

std::string LocalizationManager::GetLanguageReadable(std::string_view languageCode) const
{
    const std::string code = ToLower(languageCode);
    // The pointer is followed only after the check has found an entry for the same code.
    return IsLanguageSupported(code) ? GetLocalization(code)->LanguageName : "";
}

bool LocalizationManager::IsLanguageSupported(std::string_view langCode) const
{
    // The match is exact and nothing is lowered here, so the code must be spelled as in the table.
    const LocalizationData* language = GetLocalization(langCode);
    return language && !language->IsDisabled;
}

const LocalizationData* LocalizationManager::GetLocalization(std::string_view code) const
{
    for (const LocalizationData& language : m_Database.Localizations) {
        if (language.Code == code) {
            // Points into the table, so it must not be kept beyond a new reading of it.
            return &language;
        }
    }
    return nullptr;
}

} // namespace Pipstone
