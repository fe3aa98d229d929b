#pragma once
// GridIndex: the places of a list of grid positions, found by position. A search for what stands at,
// or around, one position looks at the few cells there instead of the whole list, so a step of a walk
// or a check of a layout costs what it finds, however large the level.

#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class GridIndex {
public:
    GridIndex() = default;
    explicit GridIndex(const std::vector<Platform::Vector2>& positions);

    std::size_t Count() const { return positions.size(); }
    Platform::Vector2 Position(std::size_t place) const { return positions[place]; }
    // The places in the list, ascending, whose position is the same as `position` (within the list
    // searches' tolerance, GridDirection::SamePosition).
    std::vector<std::size_t> At(Platform::Vector2 position) const;
    // The places, ascending and each once, whose position is next to `position` in one of the four
    // directions.
    std::vector<std::size_t> Around(Platform::Vector2 position) const;

private:
    void CollectAt(Platform::Vector2 position, std::vector<std::size_t>& found) const;

    std::vector<Platform::Vector2> positions;
    // (cell, place), sorted: one allocation to build, a binary search to look up.
    std::vector<std::pair<std::uint64_t, std::size_t>> cells;
};
