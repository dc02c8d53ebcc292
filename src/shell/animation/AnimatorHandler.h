#pragma once

#include "base/OrderedMap.h"
#include "engine/Animator.h"

#include <set>

namespace Pipstone {

/// Sets the animator parameters of an object that may be hidden. What is set while it is hidden is applied each time
/// it appears.
class AnimatorHandler final : public Component {
public:
    void SetBool(const std::string& parameter, bool value);
    void SetFloat(const std::string& parameter, float value);
    /// Always waits for the next appearance.
    void InitializeInt(const std::string& parameter, int value) { m_IntValues[parameter] = value; }
    void InitializeTrigger(const std::string& parameter);

private:
    void OnEnable() override;

    Ref<Animator> m_Animator = Object()->GetOrAddComponent<Animator>();
    OrderedMap<std::string, bool> m_BoolValues;
    OrderedMap<std::string, int> m_IntValues;
    OrderedMap<std::string, float> m_FloatValues;
    std::set<std::string> m_Triggers;
};

} // namespace Pipstone
