/*
 * Serializes an ordered map as two lists matched by index. One Describe serves both directions: on
 * writing it fills the lists before it transfers them, on reading it transfers them first and then
 * rebuilds the map.
 */
#pragma once

#include "base/Json.h"
#include "base/OrderedMap.h"

#include <fmt/core.h>

namespace Pipstone {

/// A dictionary that is stored as the two parallel lists "keys" and "values".
template <class Key, class Value>
class UDictionary : public OrderedMap<Key, Value> {
public:
    using OrderedMap<Key, Value>::OrderedMap;

    void Describe(JsonArchive& json)
    {
        std::vector<Key> keys;
        std::vector<Value> values;
        if (!json.IsReading()) {
            for (const auto& [key, value] : *this) {
                keys.push_back(key);
                values.push_back(value);
            }
        }
        json.Field("keys", keys);
        json.Field("values", values);
        if (json.IsReading()) {
            OnAfterDeserialize(std::move(keys), std::move(values));
        }
    }

private:
    void OnAfterDeserialize(std::vector<Key> keys, std::vector<Value> values)
    {
        this->Clear();
        // The map is already cleared here, so a mismatch leaves it empty. Past this check one
        // index is valid in both lists.
        if (keys.size() != values.size()) {
            throw JsonError(fmt::format("there are {0} keys and {1} values after deserialization. Make sure that both "
                                        "key and value types are serializable.",
                                        keys.size(), values.size()));
        }
        for (std::size_t index = 0; index < keys.size(); ++index) {
            // Tested before the key is moved from. Keys {3, 3} throw at index 1, with the first
            // pair already added.
            if (this->Contains(keys[index])) {
                throw JsonError("A dictionary repeats a key");
            }
            this->Add(std::move(keys[index]), std::move(values[index]));
        }
    }
};

} // namespace Pipstone
