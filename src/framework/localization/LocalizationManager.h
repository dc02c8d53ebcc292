#pragma once

#include "base/Json.h"
#include "engine/widgets/Controls.h"
#include "framework/essentials/EngineSingleton.h"
#include "framework/localization/FontKeyEnum.h"
#include "framework/localization/LocalizationKeyEnum.h"

#include <unordered_map>

namespace Pipstone {

/// One language of assets/data/localization.json. Its texts are in assets/texts/<code>.json.
struct LocalizationData {
    std::string Code;
    std::string LanguageName;
    bool IsRTL = false;
    bool IsDisabled = false;

    void Describe(JsonArchive& json);
};

/// Holds the current language and answers look-ups in it.
class LocalizationManager final : public EngineSingleton<LocalizationManager> {
public:
    static constexpr std::string_view DefaultLangCode = "en";

    /// An unknown or disabled language gives the default one.
    void ChangeLanguage(std::string_view languageCode);
    const std::string& CurrentLanguageCode() const { return m_Current.Code; }
    const std::string& CurrentLanguageName() const { return m_Current.LanguageName; }
    bool IsLanguageRTL() const { return m_Current.IsRTL; }
    /// The locale whose rules of case apply.
    const std::string& GetCulture() const { return m_Current.Code; }

    /// A key without a text gives its name in square brackets.
    std::string GetTextValue(LocalizationKeyEnum key) const;
    std::string GetTextValue(std::string_view keyName) const;
    Font GetFont(FontKeyEnum style) const;
    /// The key's text in each supported language that has one: what another player's game may have written.
    std::vector<std::string> GetTextInEveryLanguage(LocalizationKeyEnum key) const;

    std::vector<LocalizationData> GetSupportedLanguages() const;
    /// The language's own name; empty for one that is not supported.
    std::string GetLanguageReadable(std::string_view languageCode) const;
    bool IsLanguageSupported(std::string_view langCode) const;

    /// Calls back after every change of language, until the subscription ends.
    Subscription RegisterCallback(std::function<void()> callback)
    {
        return m_OnLanguageChange.Subscribe(std::move(callback));
    }

private:
    struct FontAsset : Font {
        void Describe(JsonArchive& json);
    };

    struct LocalizationDatabase {
        std::vector<LocalizationData> Localizations;
        OrderedMap<std::string, FontAsset> Fonts;
        FontAsset Default;

        void Describe(JsonArchive& json);
    };

    void Initialize() override;
    const LocalizationData* GetLocalization(std::string_view code) const;

    LocalizationDatabase m_Database;
    LocalizationData m_Current;
    std::unordered_map<LocalizationKeyEnum, std::string> m_Texts;
    Signal<> m_OnLanguageChange;
};

} // namespace Pipstone
