/*
 * Passes animator parameters on at once while the object is active and stores them otherwise, for
 * OnEnable to replay. Integers are stored in either case.
 */
#include "shell/animation/AnimatorHandler.h"

namespace Pipstone {

void AnimatorHandler::SetBool(const std::string& parameter, bool value)
{
    if (Object()->IsActive()) {
        m_Animator->SetBool(parameter, value);
    } else {
        m_BoolValues[parameter] = value;
    }
}

void AnimatorHandler::SetFloat(const std::string& parameter, float value)
{
    if (Object()->IsActive()) {
        m_Animator->SetFloat(parameter, value);
    } else {
        m_FloatValues[parameter] = value;
    }
}

void AnimatorHandler::InitializeTrigger(const std::string& parameter)
{
    if (Object()->IsActive()) {
        m_Animator->SetTrigger(parameter);
    } else {
        // A set, so a trigger asked for twice while hidden is set once per appearance.
        m_Triggers.insert(parameter);
    }
}

void AnimatorHandler::OnEnable()
{
    for (const auto& [parameter, value] : m_BoolValues) {
        m_Animator->SetBool(parameter, value);
    }
    for (const auto& [parameter, value] : m_IntValues) {
        m_Animator->SetInteger(parameter, value);
    }
    for (const auto& [parameter, value] : m_FloatValues) {
        m_Animator->SetFloat(parameter, value);
    }
    // Triggers come last, so that the values are in place when they are set.
    for (const std::string& parameter : m_Triggers) {
        m_Animator->SetTrigger(parameter);
    }
}

} // namespace Pipstone
