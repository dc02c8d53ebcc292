#pragma once

#include "engine/widgets/Controls.h"

namespace Pipstone {

/// Builds a template above everything that the player sees, for the rest of the run.
Ref<SceneObject> InstantiateDeveloperPanel(std::string_view templateName);

/// A button that a stray tap does not press: it takes several in quick succession.
class MultiTapButton final : public Component {
public:
    static constexpr int RequiredTapCount = 3;
    /// A longer pause starts the count again.
    static constexpr Seconds ResetTime = 0.5s;

    Signal<> Clicked;

private:
    void OnCreate() override;
    void OnTap();

    Ref<Button> m_Button = Object()->GetOrAddComponent<Button>();
    int m_TapCount = 0;
    Seconds m_LastTap{};
};

/// A long text with a heading, over the list that it came from.
class TextViewer final : public Component {
public:
    void Show(std::string heading, std::string text);
    void Hide() { Object()->SetActive(false); }

private:
    void OnCreate() override { m_CloseButton->Clicked.Connect(this, &TextViewer::Hide); }

    Ref<Label> m_Heading = Bind<Label>("ViewerHeading");
    Ref<Label> m_Text = Bind<Label>("ViewerText");
    Ref<Button> m_CloseButton = Bind<Button>("ViewerCloseButton");
};

} // namespace Pipstone
