/*
 * Builds developer panels that survive scene changes, and gives them two controls: a button that
 * needs several quick taps, and a viewer that swaps in a new text before it appears.
 */
#include "config/inspector/DeveloperWidgets.h"

#include "framework/essentials/AssetBundleManager.h"

namespace Pipstone {

PIPSTONE_COMPONENT(MultiTapButton);
PIPSTONE_COMPONENT(TextViewer);

Ref<SceneObject> InstantiateDeveloperPanel(std::string_view templateName)
{
    const Ref<SceneObject> panel =
        SceneObject::Instantiate(UIAsset(templateName), SceneObject::Layer(CanvasLayer::Overlay));
    panel->KeepAcrossScenes();
    return panel;
}

void MultiTapButton::OnCreate()
{
    m_Button->Clicked.Connect(this, &MultiTapButton::OnTap);
}

void MultiTapButton::OnTap()
{
    const Seconds now = Clock::RealTime();
    // The exchange stores this tap's time and gives back the last one, so each pause counts from
    // the previous tap, not the first. Taps at 10.0, 10.4 and 10.8 s count 1, 2, 3 and emit.
    m_TapCount = now - std::exchange(m_LastTap, now) > ResetTime ? 1 : m_TapCount + 1;
    if (m_TapCount == RequiredTapCount) {
        m_TapCount = 0;
        Clicked.Emit();
    }
}

void TextViewer::Show(std::string heading, std::string text)
{
    m_Heading->SetText(std::move(heading));
    m_Text->SetText(std::move(text));
    Object()->Invoke("rewind");
    Object()->SetActive(true);
}

} // namespace Pipstone
