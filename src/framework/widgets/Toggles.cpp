/*
 * Toggles that show their value in different ways, and a group that keeps one of its toggles
 * chosen. Each part listens to `ValueChanged` and adjusts labels, a checkmark or the other toggles
 * to match.
 */
#include "framework/widgets/Toggles.h"

namespace Pipstone {

PIPSTONE_COMPONENT(ToggleLabelColorHandler);

void AnimatedToggle::OnClick()
{
    // The field is true only while the value changes. It is cleared before listeners run, so a
    // value they set in turn makes the handle jump.
    Object()->SetField("sliding", true);
    SetIsOnWithoutNotify(!IsOn());
    Object()->SetField("sliding", false);
    ValueChanged.Emit(IsOn());
}

void ToggleLabelColorHandler::OnCreate()
{
    m_Toggle->ValueChanged.Connect(this, &ToggleLabelColorHandler::Apply);
    // The connection reports later changes only, so the present value is applied by hand.
    Apply(m_Toggle->IsOn());
}

void ToggleLabelColorHandler::Apply(bool isOn)
{
    m_ActiveLabel->SetColor(isOn ? m_OnColor : m_OffColor);
    m_DisabledLabel->SetColor(isOn ? m_OffColor : m_OnColor);
}

DisablerToggle::DisablerToggle()
{
    if (const Ref<SceneObject> checkmark = Object()->TryFind("Checkmark")) {
        checkmark->SetActive(IsOn());
        ValueChanged.Connect(this, [checkmark](bool isOn) { checkmark->SetActive(isOn); });
    }
}

ToggleGroup::ToggleGroup(std::initializer_list<Ref<Toggle>> toggles) : m_Toggles(toggles)
{
    // Comes before the handlers are connected, so this first choice does not reach
    // `OnValueChanged`.
    SelectWithoutNotify(0);
    for (int index = 0; index < std::ssize(m_Toggles); ++index) {
        m_Toggles[index]->ValueChanged.Connect(this, [this, index](bool isOn) { OnValueChanged(index, isOn); });
    }
}

void ToggleGroup::SelectWithoutNotify(int index)
{
    // Set before the toggles change, so that a handler run by `SetIsOn` already finds the new
    // choice: the old toggle going off then matches neither branch of `OnValueChanged`.
    m_Selected = index;
    for (int each = 0; each < std::ssize(m_Toggles); ++each) {
        m_Toggles[each]->SetIsOn(each == index);
    }
}

void ToggleGroup::OnValueChanged(int index, bool isOn)
{
    if (index == m_Selected) {
        // A click on the chosen toggle must not leave the group without a choice.
        m_Toggles[index]->SetIsOn(true);
    } else if (isOn) {
        SelectWithoutNotify(index);
        Changed.Emit(index);
    }
}

} // namespace Pipstone
