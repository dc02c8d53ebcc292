/*
 * Carries a component through its life: construction under a scene object, Create, a Tick per
 * update, and End. FollowActiveState derives the enabled flag from the component's own switch, its
 * object and its phase, and reports changes to the hooks. The file also keeps the table through
 * which components are found by name.
 */
#include "engine/Component.h"

#include "base/Log.h"
#include "engine/qt/Scene.h"

#include <map>

namespace Pipstone {
namespace {

std::map<std::string_view, ComponentRegistration::Adder>& Registry()
{
    static std::map<std::string_view, ComponentRegistration::Adder> registry;
    return registry;
}

} // namespace

Component::Component() : m_Object(Scene::Get().ObjectUnderConstruction())
{
    if (!m_Object) {
        throw std::logic_error("A component is made by SceneObject::AddComponent");
    }
}

void Component::SetEnabled(bool enabled)
{
    m_SwitchedOn = enabled;
    FollowActiveState();
}

TaskHandle Component::RunAfter(Seconds delay, std::function<void()> action)
{
    return m_Destroyed ? TaskHandle() : m_Tasks.RunAfter(delay, std::move(action));
}

void Component::CancelTasks()
{
    m_Tasks.CancelAll();
    m_EnabledTasks.CancelAll();
}

void Component::Create()
{
    m_Created = true;
    // Already true in OnCreate, so that work started there with RunWhileEnabled does start.
    m_Enabled = m_Object->IsActive();
    OnCreate();
    FollowActiveState();
}

void Component::FollowActiveState()
{
    // Work bound to the enabled state is cancelled before OnDisable runs. m_ToldEnabled remembers
    // what the hooks last heard, so repeated calls without a change stay silent.
    m_Enabled = m_Created && m_SwitchedOn && !m_Destroyed && m_Object->IsActive();
    if (!m_Enabled) {
        m_EnabledTasks.CancelAll();
    }
    if (std::exchange(m_ToldEnabled, m_Enabled) != m_Enabled) {
        LogFailures([this] { m_Enabled ? OnEnable() : OnDisable(); });
    }
}

void Component::Tick()
{
    // The flag is set before the call, so an OnStart that throws is not tried again. m_Enabled is
    // tested afresh below because OnStart may disable the component.
    if (m_Enabled && !std::exchange(m_Started, true)) {
        LogFailures([this] { OnStart(); });
    }
    if (m_Enabled) {
        LogFailures([this] { Update(); });
    }
}

void Component::End()
{
    // Set first, so that the component counts as disabled and Run refuses new work from OnDisable
    // and OnDestroy. Tasks already in m_Tasks are cancelled only after OnDestroy.
    m_Destroyed = true;
    FollowActiveState();
    if (m_Created) {
        LogFailures([this] { OnDestroy(); });
    }
    CancelTasks();
}

ComponentRegistration::ComponentRegistration(std::string_view name, Adder add)
{
    // The first entry for a name wins, since emplace leaves an existing one alone. The table
    // stores only a view, so the name's characters must outlive it; the macro passes a literal.
    Registry().emplace(name, add);
}

ComponentRegistration::Adder ComponentRegistration::Find(std::string_view name)
{
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

} // namespace Pipstone
