/*
 * Sets several labels as one and runs counting numbers on them. The constructor collects the
 * labels once, each with the font it has then, and the setters go through that list, so labels
 * added later are not reached. A count is a task kept in a component on the label's own object,
 * which is how a later call finds and cancels it, whoever began it.
 */
#include "framework/widgets/MultiLabel.h"

#include "framework/localization/LocalizationManager.h"

#include <cmath>

namespace Pipstone {
namespace {

/// Remembers the one count that runs on its label.
class RunningCount final : public Component {
public:
    TaskHandle Count;
};

// The texts and the label are taken by value because the coroutine outlives the call that starts
// it; references to the caller's strings would dangle.
Task<> CountUp(Ref<Label> label, int from, int to, std::string prefix, std::string suffix, Seconds animationTime)
{
    const auto show = [&](int value) { label->SetText(prefix + std::to_string(value) + suffix); };
    show(from);
    co_await Tween::To(0, 1, animationTime, [&](float progress) {
        // The cast drops the fraction: from 10 to 20, a progress of 0.25 gives 12.5 and shows 12.
        // The target itself appears at progress 1. `double` holds every `int` exactly, which
        // `float` does not above 16,777,216.
        show(static_cast<int>(std::lerp(static_cast<double>(from), static_cast<double>(to), double{progress})));
    }).SetEase(Ease::Linear);
}

} // namespace

MultiLabel::MultiLabel()
{
    Collect(Object());
}

// Each branch is followed down to its first label, and nothing below that is looked at. The
// starting object counts even when it has a `key`; a label further down with a `key` is left out.
void MultiLabel::Collect(Ref<SceneObject> object)
{
    if (!object->HasField("fontKey")) {
        for (const Ref<SceneObject>& child : object->Children()) {
            Collect(child);
        }
    } else if (object == Object() || object->Field<std::string>("key").empty()) {
        const Ref<Label> label = object->GetOrAddComponent<Label>();
        m_Labels.push_back({label, FontOf(*label)});
    }
}

void MultiLabel::SetText(std::string_view text)
{
    for (const auto& [label, font] : m_Labels) {
        LocalizationGlyphsetExt::SetLocalizedTextLiteral(label, text, font);
    }
}

void MultiLabel::SetLocalizedText(LocalizationKeyEnum key, TextCase textCase, const TextArguments& args)
{
    SetColoredLocalizedText(key, {}, textCase, args);
}

void MultiLabel::SetColoredLocalizedText(LocalizationKeyEnum key, std::span<const Color> colors, TextCase textCase,
                                         const TextArguments& args)
{
    std::size_t turn = 0;
    for (const auto& [label, font] : m_Labels) {
        LocalizationGlyphsetExt::SetLocalizedText(label, key, font, textCase, args);
        if (label && !colors.empty()) {
            // The turn moves on only for labels that still exist. Two colours over three such
            // labels give first, second, first. The check for an empty list also keeps the
            // remainder from dividing by zero.
            label->SetColor(colors[turn++ % colors.size()]);
        }
    }
}

void MultiLabel::SetAutoTranslate(LocalizationKeyEnum key)
{
    if (!m_AutoLocalize) {
        // The stored subscription doubles as the mark that a key was chosen, so a later call with
        // another key changes nothing.
        m_AutoLocalize =
            LocalizationManager::Instance()->RegisterCallback(IfAlive(this, [this, key] { SetLocalizedText(key); }));
        SetLocalizedText(key);
    }
}

void MultiLabel::AnimateIntText(int from, int to, const std::string& prefix, const std::string& suffix,
                                Seconds animationTime)
{
    SetText("");
    for (const auto& [label, font] : m_Labels) {
        if (label) {
            label->SetRightToLeft(false);
            ExtensionMethod::AnimateIntText(label, from, to, prefix, suffix, animationTime);
        }
    }
}

void MultiLabel::StopCounting()
{
    for (const auto& [label, font] : m_Labels) {
        if (label) {
            ExtensionMethod::StopCounting(label);
        }
    }
}

void ExtensionMethod::AnimateIntText(Ref<Label> text, int from, int to, std::string prefix, std::string suffix,
                                     Seconds animationTime)
{
    // The old count goes first, or it would go on writing over the new one.
    StopCounting(text);
    const Ref<RunningCount> running = text->Object()->GetOrAddComponent<RunningCount>();
    // A hidden label cannot count, and must not be left blank for when it is shown.
    text->SetText(prefix + std::to_string(to) + suffix);
    // `prefix` and `suffix` are moved away here, so the text above has to be built before this.
    running->Count =
        running->RunWhileEnabled(CountUp(text, from, to, std::move(prefix), std::move(suffix), animationTime));
}

void ExtensionMethod::StopCounting(Ref<Label> text)
{
    // Only looks for the component, so a label that never counted does not gain one.
    if (const Ref<RunningCount> running = text->Object()->GetComponent<RunningCount>()) {
        running->Count.Cancel();
    }
}

} // namespace Pipstone
