#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Pipstone {

/// A small dictionary that is walked in the order its keys were added. Look-ups are linear, and adding or removing
/// an entry moves the others.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) : m_Entries(entries) {}

    /// The key's value, or null.
    template <class Lookup>
    const Value* Find(const Lookup& key) const
    {
        const auto entry = std::find_if(begin(), end(), [&](const Entry& other) { return other.first == key; });
        return entry == end() ? nullptr : &entry->second;
    }

    template <class Lookup>
    Value* Find(const Lookup& key)
    {
        return const_cast<Value*>(std::as_const(*this).Find(key));
    }

    template <class Lookup>
    bool Contains(const Lookup& key) const
    {
        return Find(key) != nullptr;
    }

    /// Throws when the key is there already.
    Value& Add(Key key, Value value)
    {
        if (Contains(key)) {
            throw std::invalid_argument("An item with the same key has already been added");
        }
        return m_Entries.emplace_back(std::move(key), std::move(value)).second;
    }

    Value& operator[](const Key& key)
    {
        Value* value = Find(key);
        return value ? *value : m_Entries.emplace_back(key, Value()).second;
    }

    template <class Lookup>
    bool Remove(const Lookup& key)
    {
        return std::erase_if(m_Entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
    }

    void Clear() { m_Entries.clear(); }

    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> m_Entries;
};

} // namespace Pipstone
