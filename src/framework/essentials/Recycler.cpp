/*
 * Lends out copies of templates and takes them back, with one queue of idle copies per template
 * URL. A copy comes from the front of its queue or is instantiated, and on its return joins the
 * back. A timed loop, started with the component, destroys the oldest idle copies of queues above
 * their limit. The bin object must exist before the first copy is made or returned, since both put
 * the copy under it.
 */
#include "framework/essentials/Recycler.h"

#include "base/PerRun.h"

#include <algorithm>

namespace Pipstone {
namespace {

struct CopyCounter {
    int Count = 0;
};

} // namespace

void Recycler::Recycle(Ref<PoolingObject> item)
{
    // The exchange tests and clears the flag in one step, so a second return of the same copy
    // stops here and cannot queue it twice.
    if (!item || !std::exchange(item->m_Instantiated, false)) {
        return;
    }
    // An existing queue keeps its own limit; the default applies only to a template that has no
    // queue yet.
    m_Bin.try_emplace(item->m_PrefabID, RecycleQueue{DefaultMaxObjects}).first->second.Idle.push_back(item);
    item->CancelTasks();
    item->Object()->SetParent(m_RecycleBin);
    item->OnRecycled();
}

Task<> Recycler::InitializeQueue(Asset source, int maxObjects, int preWarmAmount)
{
    m_Bin.try_emplace(source.Url, RecycleQueue{maxObjects});
    // The smaller number wins: a limit of 5 with 8 copies asked for makes 5.
    for (int made = 0; made < std::min(maxObjects, preWarmAmount); ++made) {
        co_await Delay(1ms);
        // `PreWarm` hands the copy out, so it goes through `OnCreation` and `OnRecycled` once
        // before its first real use.
        Recycle(&PreWarm(source));
    }
}

void Recycler::RecycleQueue::Cleanup()
{
    constexpr int MostInOnePass = 10;
    // With 25 idle copies and a limit of 10, one pass leaves 15 and the next leaves 10.
    for (int count = 0; count < MostInOnePass && MaxObjects > 0 && std::ssize(Idle) > MaxObjects; ++count) {
        if (Idle.front()) {
            Idle.front()->Object()->Destroy();
        }
        Idle.pop_front();
    }
}

void Recycler::OnCreate()
{
    m_RecycleBin = SceneObject::Create("RecycleBin", Object());
    m_RecycleBin->SetActive(false);
}

void Recycler::OnStart()
{
    Run(Trim());
}

Task<> Recycler::Trim()
{
    // The delay is read anew each round. Once it is 0 or less the loop ends and does not resume.
    while (CleanupDelay > 0s) {
        co_await Delay(CleanupDelay);
        for (auto& [source, queue] : m_Bin) {
            queue.Cleanup();
        }
    }
}

PoolingObject& Recycler::Take(const Asset& source)
{
    if (const auto found = m_Bin.find(source.Url); found != m_Bin.end()) {
        for (auto& idle = found->second.Idle; !idle.empty();) {
            // Copied before the pop, which destroys the element. A copy destroyed while idle
            // leaves an empty reference, which is dropped in favour of the next.
            const Ref<PoolingObject> item = idle.front();
            idle.pop_front();
            if (item) {
                return HandOut(*item);
            }
        }
    }
    return PreWarm(source);
}

PoolingObject& Recycler::PreWarm(const Asset& source)
{
    const Ref<PoolingObject> item = SceneObject::Instantiate(source, m_RecycleBin)->GetComponent<PoolingObject>();
    if (!item) {
        throw TemplateError(source.Url + " has no pooled component on its root");
    }
    item->m_PoolingObjectID = ++PerRun<CopyCounter>().Count;
    item->m_PrefabID = source.Url;
    return HandOut(*item);
}

PoolingObject& Recycler::HandOut(PoolingObject& item)
{
    item.m_Instantiated = true;
    item.OnCreation();
    return item;
}

} // namespace Pipstone
