#pragma once
// SkeletonClipTable: the clips of one figure, read from content. A bad entry is logged with the file,
// its place in the table and the field, and left out; the good ones are kept. Copies share the clips
// (they never change once read), so every character of a kind can play from one table.

#include "platform/animation/SkeletonClip.h"
#include "platform/services/Json.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform {

class SkeletonClipTable {
public:
    // Replaces the clips with those of `table`, an array of clips; `sourceName` names it in the log.
    // Returns whether every entry was good.
    bool Read(const Json& table, std::string_view sourceName);
    // The same from a content asset ("figures/player" is content/figures/player.json).
    bool Load(std::string_view contentPath);

    const SkeletonClip* Find(std::string_view name) const;
    std::size_t Count() const { return clips ? clips->size() : 0; }

private:
    std::shared_ptr<const std::vector<SkeletonClip>> clips;
};

} // namespace Platform
