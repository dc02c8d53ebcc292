/*
 * Writers take the lock alone and readers share it, and a running count gives both the slots.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace Pipstone {

/// A ring buffer of the newest items. Any thread.
template <class T>
class ConcurrentFixedQueue {
public:
    // The size must be above zero, as the slots are found by dividing by it.
    explicit ConcurrentFixedQueue(std::size_t maxSize) : m_Buffer(maxSize) {}

    void Enqueue(T item)
    {
        const std::unique_lock lock(m_Lock);
        m_Buffer[m_Count++ % m_Buffer.size()] = std::move(item);
    }

    /// Oldest first.
    std::vector<T> GetArray() const
    {
        const std::shared_lock lock(m_Lock);
        std::vector<T> items;
        // With 3 slots and 5 items numbered from 0, it starts at 2 and reads slots 2, 0 and 1.
        for (std::size_t index = m_Count - std::min(m_Count, m_Buffer.size()); index < m_Count; ++index) {
            items.push_back(m_Buffer[index % m_Buffer.size()]);
        }
        return items;
    }

private:
    mutable std::shared_mutex m_Lock;
    std::vector<T> m_Buffer;
    std::size_t m_Count = 0;
};

} // namespace Pipstone
