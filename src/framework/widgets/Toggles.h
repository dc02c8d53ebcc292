#pragma once

#include "engine/widgets/Controls.h"

namespace Pipstone {

/// A switch whose handle slides after a click, and jumps when code sets the value. Needs the field `sliding`.
class AnimatedToggle final : public Toggle {
    void OnClick() override;
};

/// Lights the "ActiveLabel" or the "DisabledLabel" of an `AnimatedToggle`, whichever names its present side.
class ToggleLabelColorHandler final : public Component {
    void OnCreate() override;
    void Apply(bool isOn);

    Ref<AnimatedToggle> m_Toggle = Object()->GetOrAddComponent<AnimatedToggle>();
    Ref<Label> m_ActiveLabel = Bind<Label>("ActiveLabel");
    Ref<Label> m_DisabledLabel = Bind<Label>("DisabledLabel");
    Color m_OnColor = Object()->Field<Color>("litColor");
    Color m_OffColor = Object()->Field<Color>("unlitColor");
};

/// A toggle that shows its "Checkmark", if it has one, only while it is on.
class DisablerToggle final : public Toggle {
public:
    DisablerToggle();
};

/// Keeps exactly one of some toggles on, at first the first.
class ToggleGroup final : public virtual Referable {
public:
    ToggleGroup(std::initializer_list<Ref<Toggle>> toggles);

    /// Raised with the index of another toggle that has come on.
    Signal<int> Changed;

    int Selected() const { return m_Selected; }
    void SelectWithoutNotify(int index);

private:
    void OnValueChanged(int index, bool isOn);

    std::vector<Ref<Toggle>> m_Toggles;
    int m_Selected = 0;
};

} // namespace Pipstone
