#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace Pipstone {

/// A short list that keeps its items in place, so that copying it allocates nothing.
template <class T, std::uint8_t Capacity>
class FixedList {
public:
    using value_type = T;
    using const_iterator = const T*;

    void Add(const T& item)
    {
        assert(m_Size < Capacity);
        m_Items[m_Size++] = item;
    }

    /// The other items keep their order.
    void Remove(const T& item) { m_Size = static_cast<std::uint8_t>(std::remove(begin(), end(), item) - begin()); }
    void Clear() { m_Size = 0; }

    const T& operator[](std::size_t index) const { return m_Items[index]; }
    std::size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    T* begin() { return m_Items.data(); }
    T* end() { return begin() + m_Size; }
    const T* begin() const { return m_Items.data(); }
    const T* end() const { return begin() + m_Size; }

private:
    std::array<T, Capacity> m_Items{};
    std::uint8_t m_Size = 0;
};

} // namespace Pipstone
