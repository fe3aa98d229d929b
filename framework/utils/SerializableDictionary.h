/*
 * Wraps an ordered map that is created only when first needed. Const lookups treat the absent map
 * as empty, while the writing paths go through Map(), which creates it. Saving flattens the map
 * into pairs and loading replaces the whole content, so nothing held before a load survives it.
 */
#pragma once
// SerializableDictionaryBase: a map written to a file as a list of key/value records, {"objects":
// [{"key": …, "value": …}, …]}, and rebuilt after loading; a key listed twice keeps its last value.

#include "platform/services/Json.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Vog::Utils {

// One record of the list; two pairs are equal when both key and value are.
template <class T1, class T2> struct DictPair {
    T1 key{};
    T2 value{};
    bool operator==(const DictPair&) const = default;
};

template <class K, class V> class SerializableDictionaryBase {
public:
    using Pair = DictPair<K, V>;

    SerializableDictionaryBase() = default;
    explicit SerializableDictionaryBase(std::map<K, V> entries) : dictionary(std::move(entries)) {}

    // As with std::map, reading a missing key through this operator inserts a default value; use
    // TryGetValue or GetValue to look without storing.
    V& operator[](const K& key) { return Map()[key]; }
    bool TryGetValue(const K& key, V& value) const {
        // Reset first, so a failed lookup leaves the type's default in `value` and not the
        // caller's earlier content.
        value = V{};
        if (!dictionary) {
            return false;
        }
        const auto found = dictionary->find(key);
        if (found == dictionary->end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    // A missing key and a stored default give the same result; TryGetValue tells them apart.
    V GetValue(const K& key) const {
        V value{};
        TryGetValue(key, value);
        return value;
    }
    bool Contains(const K& key) const { return dictionary && dictionary->contains(key); }
    bool ContainsValue(const V& value) const {
        if (!dictionary) {
            return false;
        }
        // The map is ordered by key only, so finding a value means scanning the entries one after
        // another.
        for (const auto& [key, stored] : *dictionary) {
            if (stored == value) {
                return true;
            }
        }
        return false;
    }
    // A repeated key is a programming error, as for the lookup table.
    void Add(const K& key, const V& value) {
        // emplace leaves an existing entry alone, so the earlier value is still stored when this
        // throws.
        if (!Map().emplace(key, value).second) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
    }
    std::size_t Count() const { return dictionary ? dictionary->size() : 0; }
    // Enumeration, in the map's order.
    std::vector<Pair> Entries() const {
        std::vector<Pair> entries;
        if (dictionary) {
            for (const auto& [key, value] : *dictionary) {
                entries.push_back({key, value});
            }
        }
        return entries;
    }

    // An absent map and an empty one are written alike, with an empty list.
    Platform::Json ToJson() const {
        Platform::Json objects = Platform::Json::array();
        for (const Pair& pair : Entries()) {
            objects.push_back({{"key", pair.key}, {"value", pair.value}});
        }
        return {{"objects", objects}};
    }
    void FromJson(const Platform::Json& json) {
        // Old entries are dropped before the input is checked, so input without an "objects" array
        // leaves an empty map.
        dictionary.emplace();
        const auto objects = json.find("objects");
        if (objects == json.end() || !objects->is_array()) {
            return;
        }
        for (const Platform::Json& record : *objects) {
            // A fresh pair for each record keeps a value from carrying over to a later record that
            // has none.
            Pair pair;
            if (Platform::ReadIfPresent(record, "key", pair.key)) {
                // The result is ignored on purpose of the rule that only the key is required: a
                // record without a value still stores its key.
                Platform::ReadIfPresent(record, "value", pair.value);
                (*dictionary)[pair.key] = pair.value;
            }
        }
    }

private:
    // Every non-const access to the entries by key goes through here, so the optional is filled
    // before it is dereferenced.
    std::map<K, V>& Map() {
        if (!dictionary) {
            dictionary.emplace();
        }
        return *dictionary;
    }

    // Absent until something is stored or loaded.
    std::optional<std::map<K, V>> dictionary;
};

using StringStringPair = DictPair<std::string, std::string>;
using IntIntPair = DictPair<int, int>;
using StringIntPair = DictPair<std::string, int>;
using StringToStringDictionary = SerializableDictionaryBase<std::string, std::string>;
using IntToIntDictionary = SerializableDictionaryBase<int, int>;
using StringToIntDictionary = SerializableDictionaryBase<std::string, int>;

} // namespace Vog::Utils
