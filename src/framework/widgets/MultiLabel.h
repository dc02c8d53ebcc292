#pragma once

#include "framework/localization/LocalizedText.h"

#include <span>

namespace Pipstone {

/// The labels of one object, set as one: the object itself when it is a label, or else those below it that the
/// template does not translate by itself. Binding it to a button sets the button's caption.
class MultiLabel : public Component {
public:
    MultiLabel();

    void SetText(std::string_view text);

    template <class... Args>
    void SetLocalizedText(LocalizationKeyEnum key, const Args&... args)
    {
        SetColoredLocalizedText(key, {}, TextCase::AsWritten, Arguments(args...));
    }
    void SetLocalizedText(LocalizationKeyEnum key, TextCase textCase, const TextArguments& args = {});
    /// The labels take the colours in turn.
    void SetColoredLocalizedText(LocalizationKeyEnum key, std::span<const Color> colors,
                                 TextCase textCase = TextCase::AsWritten, const TextArguments& args = {});

    /// Shows the key now and after every change of language. Only the first call counts.
    void SetAutoTranslate(LocalizationKeyEnum key);

    void AnimateIntText(int from, int to, const std::string& prefix, const std::string& suffix, Seconds animationTime);
    /// Stops a count where it is, for a text to be set in its place.
    void StopCounting();

    void SetActive(bool active) { Object()->SetActive(active); }

private:
    struct LabelInfo {
        Ref<Pipstone::Label> Label;
        FontKeyEnum Font;
    };

    void Collect(Ref<SceneObject> object);

    std::vector<LabelInfo> m_Labels;
    Subscription m_AutoLocalize;
};

class ExtensionMethod {
public:
    /// Counts the label from one number to another. A new count stops the running one, and so does hiding the label.
    static void AnimateIntText(Ref<Label> text, int from, int to, std::string prefix, std::string suffix,
                               Seconds animationTime);
    static void StopCounting(Ref<Label> text);
};

} // namespace Pipstone
