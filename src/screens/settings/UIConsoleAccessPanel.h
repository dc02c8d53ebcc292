#pragma once

#include "engine/widgets/Controls.h"
#include "framework/flux/FluxEvent.h"

namespace Pipstone {

/// Asks for the developer console, once the keypad has been passed.
struct OpenDeveloperConsole : IGlobalEvent {};

/// The hidden keypad that unlocks the developer tools with the setting "DeveloperAccessCode".
class UIConsoleAccessPanel final : public Component {
public:
    /// Whether the right code has been entered in this run.
    static bool CodeFound();

    void Open();
    void Close() { Object()->SetActive(false); }

private:
    void OnCreate() override;
    void EnterCode(int digit);
    void DeleteLast();
    void AcceptCode();
    void SetCode(std::string code);

    Ref<Label> m_CodeLabel = Bind<Label>("CodeLabel");
    Ref<Button> m_DeleteButton = Bind<Button>("DeleteKey");
    Ref<Button> m_AcceptButton = Bind<Button>("AcceptKey");
    Ref<Button> m_CloseButton = Bind<Button>("KeypadCloseButton");
    std::string m_Code;
};

} // namespace Pipstone
