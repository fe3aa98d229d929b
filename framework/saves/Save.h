#pragma once
// Vog::Saves: the save object and its parts, the two-line enciphered file format and the save
// system that writes saves and named snapshots of them.
//
// Save<T>: the base of every save part. Each part writes its fields, in declaration order, into one
// JSON object and reads back only the members present. Instance() designates the most recently
// constructed part of its type; the live save's parts are what the game reaches through the save
// manager, never through Instance().

#include "platform/services/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vog::Saves {

namespace SaveDetail {
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> const T& RecordOf(const T& record) { return record; }
template <class T> const T& RecordOf(const std::shared_ptr<T>& record) { return *record; }
} // namespace SaveDetail

// A list of records (held as they are or shared) as a JSON array, one object per record.
template <class Element> Platform::Json ListToJson(const std::vector<Element>& records) {
    Platform::Json list = Platform::Json::array();
    for (const Element& record : records) {
        list.push_back(SaveDetail::RecordOf(record).ToJson());
    }
    return list;
}

// Replaces `records` with the array under `key` when there is one; an entry that is no object is
// skipped. Returns whether it did.
template <class Element>
bool ListFromJson(const Platform::Json& json, std::string_view key, std::vector<Element>& records) {
    const auto found = json.find(std::string(key));
    if (found == json.end() || !found->is_array()) {
        return false;
    }
    records.clear();
    for (const Platform::Json& entry : *found) {
        if (!entry.is_object()) {
            continue;
        }
        if constexpr (SaveDetail::IsShared<Element>::value) {
            records.push_back(std::make_shared<typename Element::element_type>());
            records.back()->FromJson(entry);
        } else {
            records.emplace_back().FromJson(entry);
        }
    }
    return true;
}

template <class T> class Save {
public:
    Save() { instance = this; }
    Save(const Save&) { instance = this; }
    Save& operator=(const Save&) = default;
    virtual ~Save() {
        if (instance == this) {
            instance = nullptr;
        }
    }

    // The part is whole by the time anyone asks, so the cast is sound here and not in the constructor.
    static T* Instance() { return static_cast<T*>(instance); }

    // Run after the reader has filled the part.
    virtual void OnAfterDeserialize() { AfterLoad(); }
    virtual void AfterLoad() {}
    // Run before the writer reads the part.
    virtual void OnBeforeSerialize() {}

    virtual Platform::Json ToJson() const = 0;
    virtual void FromJson(const Platform::Json& json) = 0;

private:
    static inline Save* instance = nullptr;
};

} // namespace Vog::Saves
