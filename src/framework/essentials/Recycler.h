#pragma once

#include "engine/Component.h"

#include <deque>
#include <map>

namespace Pipstone {

/// The component on the root of a template whose copies are pooled.
class PoolingObject : public Component {
public:
    int PoolingObjectID() const { return m_PoolingObjectID; }
    /// True while the copy is handed out.
    bool Instantiated() const { return m_Instantiated; }

protected:
    /// Each time the copy is handed out, new or reused.
    virtual void OnCreation() {}
    virtual void OnRecycled() {}

private:
    friend class Recycler;

    int m_PoolingObjectID = 0;
    std::string m_PrefabID;
    bool m_Instantiated = false;
};

/// Keeps idle copies of templates under its own object, out of view, so that play makes and destroys few.
class Recycler : public Component {
public:
    Seconds CleanupDelay = 10s;
    int DefaultMaxObjects = 10;

    /// The oldest idle copy, or a new one. It is out of view until the caller gives it a parent.
    template <class T = PoolingObject>
    Ref<T> Create(const Asset& source)
    {
        return &dynamic_cast<T&>(Take(source));
    }

    /// Takes a copy back and cancels what it was running. An empty reference or an idle copy is ignored.
    void Recycle(Ref<PoolingObject> item);

    /// Sets the limit of the template's queue and fills it, a copy a frame.
    Task<> InitializeQueue(Asset source, int maxObjects, int preWarmAmount);

private:
    struct RecycleQueue {
        /// 0 or less is never trimmed.
        int MaxObjects = 0;
        std::deque<Ref<PoolingObject>> Idle;

        void Cleanup();
    };

    void OnCreate() override;
    void OnStart() override;
    Task<> Trim();

    PoolingObject& Take(const Asset& source);
    PoolingObject& PreWarm(const Asset& source);
    static PoolingObject& HandOut(PoolingObject& item);

    Ref<SceneObject> m_RecycleBin;
    std::map<std::string, RecycleQueue> m_Bin;
};

} // namespace Pipstone
