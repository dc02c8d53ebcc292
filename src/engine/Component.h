#pragma once

#include "base/Task.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace Pipstone {

/// Behaviour attached to a scene object. Creation has two phases. The constructor only binds the template, most
/// simply where the members are declared:
///
///     Ref<Button> m_PlayButton = Bind<Button>("PlayButton");
///     int m_Pages = Object()->Field<int>("pages");
///
/// Everything that reaches beyond the template belongs in `OnCreate`. An exception that leaves a later hook is logged.
class Component : public virtual Referable {
public:
    Component();

    Ref<SceneObject> Object() const { return m_Object; }

    /// Switched on, and on an active object.
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);

    /// Runs a task, a coroutine lambda or a tween that ends with this component at the latest.
    template <class Work>
    TaskHandle Run(Work work)
    {
        return m_Destroyed ? TaskHandle() : m_Tasks.Run(AsTask(std::move(work)));
    }

    /// Like `Run`, but the work also ends when the component is disabled, and does not start while it is.
    template <class Work>
    TaskHandle RunWhileEnabled(Work work)
    {
        return m_Enabled ? m_EnabledTasks.Run(AsTask(std::move(work))) : TaskHandle();
    }

    /// Calls `action` after a delay, unless the component is destroyed first.
    TaskHandle RunAfter(Seconds delay, std::function<void()> action);

    /// Cancels everything that the component runs.
    void CancelTasks();

protected:
    /// The named object of the template, or its component of type `T`, which is added when it is not there yet.
    template <class T = SceneObject>
    Ref<T> Bind(std::string_view name) const
    {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return m_Object->Find(name);
        } else {
            return m_Object->Find(name)->GetOrAddComponent<T>();
        }
    }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first `Update`.
    virtual void OnStart() {}
    /// Every frame while enabled.
    virtual void Update() {}
    /// The window was minimised, or restored. Frames stop in between.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class FrameLoop;

    template <class Work>
    static auto AsTask(Work work)
    {
        if constexpr (std::is_same_v<Work, Tween>) {
            return work.operator co_await();
        } else {
            return work;
        }
    }

    void Create();
    void FollowActiveState();
    void Tick();
    void End();

    Ref<SceneObject> m_Object;
    bool m_Created = false;
    bool m_SwitchedOn = true;
    bool m_Enabled = false;
    bool m_ToldEnabled = false;
    bool m_Started = false;
    bool m_Destroyed = false;
    TaskScope m_Tasks;
    TaskScope m_EnabledTasks;
};

/// Makes a component type known to templates. Use `PIPSTONE_COMPONENT`.
struct ComponentRegistration {
    using Adder = void (*)(SceneObject&);

    ComponentRegistration(std::string_view name, Adder add);
    /// Null for an unknown name.
    static Adder Find(std::string_view name);
};

/// Lets a template attach the type by naming it: `readonly property var components: ["Type"]`.
#define PIPSTONE_COMPONENT(Type)                                                                                       \
    static const ComponentRegistration Type##Registration(                                                             \
        #Type, [](SceneObject& object) { object.GetOrAddComponent<Type>(); })

} // namespace Pipstone
