#pragma once
// Vog::Saves: the save object and its parts, the two-line enciphered file format and the save
// system that writes saves and named snapshots of them.
//
// Save<T>: the base of every save part. Each part writes its fields, in declaration order, into one
// JSON object and reads back only the members present. Instance() designates the most recently
// constructed part of its type; the live save's parts are what the game reaches through the save
// manager, never through Instance().

#include "platform/services/Json.h"

namespace Vog::Saves {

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
