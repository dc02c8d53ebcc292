// The components that keep a template's label in the current language. Only templates name them.

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"

namespace Pipstone {
namespace {

class LocalizationUpdater : public Component {
protected:
    virtual void Show() = 0;

    /// Throws for a name that is no key, so that a misspelling fails the template.
    static LocalizationKeyEnum Key(const std::string& name)
    {
        if (KeyName(KeyFromName(name)) != name) {
            throw TemplateError("There is no text called " + name);
        }
        return KeyFromName(name);
    }

    Ref<Label> m_Label = Object()->GetOrAddComponent<Label>();

private:
    void OnCreate() override
    {
        m_LanguageChanges =
            LocalizationManager::Instance()->RegisterCallback(IfAlive(this, &LocalizationUpdater::Show));
        Show();
    }

    Subscription m_LanguageChanges;
};

/// A label with a text for each kind of phone names them in `androidKey` and `iOSKey`; the desktop shows the first.
class SingleKeyUpdater : public LocalizationUpdater {
protected:
    bool m_UniquePlatform = Object()->HasField("androidKey");
    LocalizationKeyEnum m_LocalizationKey = Key(Object()->Field<std::string>(m_UniquePlatform ? "androidKey" : "key"));
    TextCase m_Case = !m_UniquePlatform && Object()->Field<bool>("toUpper") ? TextCase::Upper : TextCase::AsWritten;
};

class LocalizationAutoTextUpdater final : public SingleKeyUpdater {
    void Show() override { LocalizationTextExt::SetLocalizedText(m_Label, m_LocalizationKey, m_Case); }
};

class LocalizationAutoUpdater final : public SingleKeyUpdater {
    void Show() override
    {
        LocalizationGlyphsetExt::SetLocalizedText(m_Label, m_LocalizationKey, FontOf(*m_Label), m_Case);
    }
};

/// Fills `format` with the texts of `keyList`.
class LocalizationCompositeAutoUpdater final : public LocalizationUpdater {
    void Show() override
    {
        TextArguments texts;
        for (const std::string& name : m_KeyList) {
            texts.push_back(Localize(Key(name)));
        }
        LocalizationGlyphsetExt::SetLocalizedTextLiteral(m_Label, m_Format, FontOf(*m_Label), TextCase::AsWritten,
                                                         texts);
    }

    std::vector<std::string> m_KeyList = Object()->Field<std::vector<std::string>>("keyList");
    std::string m_Format = Object()->Field<std::string>("format");
};

/// Fills the text of `key` with `params`.
class LocalizationParamsAutoUpdater final : public SingleKeyUpdater {
    void Show() override
    {
        LocalizationGlyphsetExt::SetLocalizedText(m_Label, m_LocalizationKey, FontOf(*m_Label), TextCase::AsWritten,
                                                  m_Params);
    }

    TextArguments m_Params = Object()->Field<std::vector<std::string>>("params");
};

} // namespace

PIPSTONE_COMPONENT(LocalizationAutoTextUpdater);
PIPSTONE_COMPONENT(LocalizationAutoUpdater);
PIPSTONE_COMPONENT(LocalizationCompositeAutoUpdater);
PIPSTONE_COMPONENT(LocalizationParamsAutoUpdater);

} // namespace Pipstone
