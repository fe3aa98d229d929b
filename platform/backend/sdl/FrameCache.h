#pragma once
// FrameCache: things made once (rasterised art and text) and kept while the screen shows them. An
// entry left unused for a number of frames is dropped, so memory follows what is on screen now rather
// than everything ever shown.

#include <cstdint>
#include <map>
#include <utility>

namespace Platform {

template <class Key, class Value> class FrameCache {
public:
    explicit FrameCache(std::uint64_t maxIdleFrames) : maxIdleFrames(maxIdleFrames) {}

    // The entry, marked as used this frame; null when there is none.
    Value* Find(const Key& key) {
        const auto found = entries.find(key);
        if (found == entries.end()) {
            return nullptr;
        }
        found->second.lastUsed = frame;
        return &found->second.value;
    }
    Value& Insert(Key key, Value value) {
        return entries.insert_or_assign(std::move(key), Entry{std::move(value), frame}).first->second.value;
    }
    // Closes a frame: drops what has not been used for too long.
    void EndFrame() {
        ++frame;
        std::erase_if(entries,
                      [this](const auto& entry) { return frame - entry.second.lastUsed > maxIdleFrames; });
    }
    std::size_t Size() const { return entries.size(); }

private:
    struct Entry {
        Value value;
        std::uint64_t lastUsed;
    };

    std::map<Key, Entry> entries;
    std::uint64_t maxIdleFrames;
    std::uint64_t frame = 0;
};

} // namespace Platform
