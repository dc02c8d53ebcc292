/*
 * Collects digits from a keypad and compares them with a setting. Every change to the code goes
 * through SetCode, which keeps the stored text and the label equal. A match is remembered for the
 * run, so that the settings screen can ask CodeFound and skip the keypad.
 */
#include "screens/settings/UIConsoleAccessPanel.h"

#include "config/inspector/HawkInspector.h"
#include "framework/flux/Dispatcher.h"
#include "platform/Settings.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

constexpr std::size_t MaxDigits = 10;

struct Gate {
    bool CodeFound = false;
};

} // namespace

PIPSTONE_COMPONENT(UIConsoleAccessPanel);

bool UIConsoleAccessPanel::CodeFound()
{
    return PerRun<Gate>().CodeFound;
}

void UIConsoleAccessPanel::OnCreate()
{
    for (int digit = 0; digit <= 9; ++digit) {
        Bind<Button>(fmt::format("Key{}", digit))->Clicked.Connect(this, [this, digit] { EnterCode(digit); });
    }
    m_DeleteButton->Clicked.Connect(this, &UIConsoleAccessPanel::DeleteLast);
    m_AcceptButton->Clicked.Connect(this, &UIConsoleAccessPanel::AcceptCode);
    m_CloseButton->Clicked.Connect(this, &UIConsoleAccessPanel::Close);
}

void UIConsoleAccessPanel::Open()
{
    SetCode("");
    Object()->SetActive(true);
}

void UIConsoleAccessPanel::EnterCode(int digit)
{
    // An eleventh digit is ignored, and the ten already entered stay.
    if (m_Code.size() < MaxDigits) {
        SetCode(m_Code + std::to_string(digit));
    }
}

void UIConsoleAccessPanel::DeleteLast()
{
    if (!m_Code.empty()) {
        SetCode(m_Code.substr(0, m_Code.size() - 1));
    }
}

void UIConsoleAccessPanel::AcceptCode()
{
    if (m_Code == Settings::Text("DeveloperAccessCode")) {
        Dispatcher::QueueEvent(InitConsoleOption{});
        PerRun<Gate>().CodeFound = true;
        Close();
        HawkInspector::Create();
    }
    // Clears the entry after a wrong code, with the keypad still open for another try, and after a
    // right one.
    SetCode("");
}

void UIConsoleAccessPanel::SetCode(std::string code)
{
    m_Code = std::move(code);
    m_CodeLabel->SetText(m_Code);
}

} // namespace Pipstone
