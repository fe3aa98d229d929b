#pragma once
// Vog::Utils: the small tools every part of the framework shares: ordered and serialisable
// dictionaries, time stamps and timer texts, number, text and random helpers, list filters and the
// tamper-evident values.
//
// GenericDictionary: a map that remembers the order its keys came in. The pair list is what is
// written to a file; the lookup table is rebuilt from it on loading, and a list holding a key twice
// (an edited file) keeps the first and says so through KeyCollision().

#include "platform/services/Json.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vog::Utils {

template <class TKey, class TValue> class GenericDictionary {
public:
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};
        bool operator==(const KeyValuePair&) const = default;
    };

    bool IsReadOnly = false;

    // A key already present throws, as the lookup table does: adding it twice is a programming error.
    void Add(const TKey& key, const TValue& value) {
        if (!dict.emplace(key, value).second) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
        list.push_back({key, value});
        indexByKey[key] = list.size() - 1;
    }
    void Add(const KeyValuePair& pair) { Add(pair.Key, pair.Value); }
    void AddRange(const GenericDictionary& other) {
        for (const KeyValuePair& pair : other.list) {
            Add(pair);
        }
    }

    const TValue& operator[](const TKey& key) const { return dict.at(key); }
    void Set(const TKey& key, const TValue& value) {
        dict[key] = value;
        if (const auto position = indexByKey.find(key); position != indexByKey.end()) {
            list[position->second] = {key, value};
            return;
        }
        list.push_back({key, value});
        indexByKey[key] = list.size() - 1;
    }

    bool Remove(const TKey& key) {
        if (dict.erase(key) == 0) {
            return false;
        }
        const std::size_t removed = indexByKey.at(key);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(removed));
        indexByKey.erase(key);
        for (auto& [otherKey, position] : indexByKey) {
            if (position > removed) {
                --position;
            }
        }
        return true;
    }
    bool Remove(const KeyValuePair& pair) { return Contains(pair) && Remove(pair.Key); }
    bool Contains(const KeyValuePair& pair) const {
        const auto found = dict.find(pair.Key);
        return found != dict.end() && found->second == pair.Value;
    }
    bool ContainsKey(const TKey& key) const { return dict.contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto found = dict.find(key);
        if (found == dict.end()) {
            value = TValue{};
            return false;
        }
        value = found->second;
        return true;
    }
    TValue GetValueOrDefault(const TKey& key) const {
        const auto found = dict.find(key);
        return found == dict.end() ? TValue{} : found->second;
    }
    TValue GetValueOrDefault(const TKey& key, const std::function<TValue()>& createDefaultValue) const {
        const auto found = dict.find(key);
        return found == dict.end() ? createDefaultValue() : found->second;
    }

    std::size_t Count() const { return dict.size(); }
    bool KeyCollision() const { return keyCollision; }
    // In insertion order.
    std::vector<TKey> Keys() const {
        return Project([](const KeyValuePair& pair) { return pair.Key; });
    }
    std::vector<TValue> Values() const {
        return Project([](const KeyValuePair& pair) { return pair.Value; });
    }
    // Pairs that lost a key collision stay in the list but not in the table; enumeration skips them.
    std::vector<KeyValuePair> Pairs() const {
        std::vector<KeyValuePair> pairs;
        for (std::size_t position = 0; position < list.size(); ++position) {
            const auto owner = indexByKey.find(list[position].Key);
            if (owner != indexByKey.end() && owner->second == position) {
                pairs.push_back(list[position]);
            }
        }
        return pairs;
    }
    void Clear() {
        list.clear();
        indexByKey.clear();
        dict.clear();
    }
    void CopyTo(std::vector<KeyValuePair>* array, int arrayIndex) const {
        if (!array) {
            throw std::invalid_argument("The array cannot be null.");
        }
        if (arrayIndex < 0) {
            throw std::out_of_range("The starting array index cannot be negative.");
        }
        const auto pairs = Pairs();
        if (array->size() - static_cast<std::size_t>(arrayIndex) < pairs.size() ||
            static_cast<std::size_t>(arrayIndex) > array->size()) {
            throw std::invalid_argument("The destination array has fewer elements than the collection.");
        }
        std::copy(pairs.begin(), pairs.end(), array->begin() + arrayIndex);
    }
    std::map<TKey, TValue> ToDict() const { return dict; }
    operator std::map<TKey, TValue>() const { return ToDict(); }

    // The serialised form: the pair list, in order.
    Platform::Json ToJson() const {
        Platform::Json pairs = Platform::Json::array();
        for (const KeyValuePair& pair : list) {
            pairs.push_back({{"Key", pair.Key}, {"Value", pair.Value}});
        }
        return {{"list", pairs}};
    }
    // Never throws: a pair without a readable key, or with a key already taken, stays in the list
    // only and flags the collision.
    void FromJson(const Platform::Json& json) {
        Clear();
        keyCollision = false;
        const auto pairs = json.find("list");
        if (pairs == json.end() || !pairs->is_array()) {
            return;
        }
        for (const Platform::Json& entry : *pairs) {
            KeyValuePair pair;
            const bool hasKey = Platform::ReadIfPresent(entry, "Key", pair.Key);
            Platform::ReadIfPresent(entry, "Value", pair.Value);
            list.push_back(pair);
            if (!hasKey || dict.contains(pair.Key)) {
                keyCollision = true;
                continue;
            }
            dict.emplace(pair.Key, pair.Value);
            indexByKey[pair.Key] = list.size() - 1;
        }
    }

private:
    template <class Projection> auto Project(Projection projection) const {
        std::vector<decltype(projection(std::declval<KeyValuePair>()))> projected;
        for (const KeyValuePair& pair : Pairs()) {
            projected.push_back(projection(pair));
        }
        return projected;
    }

    std::vector<KeyValuePair> list;
    std::map<TKey, std::size_t> indexByKey;
    std::map<TKey, TValue> dict;
    bool keyCollision = false;
};

// Number values only: the stored value, or 0, plus `incrementBy`.
template <class TKey, class TValue>
void Increment(GenericDictionary<TKey, TValue>& dict, const TKey& key, TValue incrementBy) {
    dict.Set(key, dict.GetValueOrDefault(key) + incrementBy);
}

template <class TKey, class TValue>
TValue GetValueOrDefault(const GenericDictionary<TKey, TValue>& dict, const TKey& key, TValue defaultValue) {
    return dict.GetValueOrDefault(key, [&defaultValue] { return defaultValue; });
}

} // namespace Vog::Utils
