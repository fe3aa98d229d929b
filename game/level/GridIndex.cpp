#include "game/level/GridIndex.h"

#include "game/level/GridDirection.h"

#include <algorithm>
#include <cmath>

namespace {

// Wider than the tolerance of a same-position test, so every position within it falls in a cell
// looked at, whatever the float rounding of the bounds.
constexpr float CELL_MARGIN = 2e-5f;
constexpr float CELL_LIMIT = 1e9f;

// The whole number nearest to v; the far reaches and NaN share the edge cells, where the
// same-position test still sorts them out.
std::int32_t CellOf(float v) {
    if (!(std::abs(v) < CELL_LIMIT)) {
        return v > 0 ? static_cast<std::int32_t>(CELL_LIMIT) : -static_cast<std::int32_t>(CELL_LIMIT);
    }
    return static_cast<std::int32_t>(std::floor(v + 0.5f));
}

std::uint64_t Key(std::int32_t x, std::int32_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

} // namespace

GridIndex::GridIndex(const std::vector<Platform::Vector2>& positions) : positions(positions) {
    cells.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        cells.emplace_back(Key(CellOf(positions[i].x), CellOf(positions[i].y)), i);
    }
    std::sort(cells.begin(), cells.end());
}

void GridIndex::CollectAt(Platform::Vector2 position, std::vector<std::size_t>& found) const {
    const std::int32_t lowX = CellOf(position.x - CELL_MARGIN);
    const std::int32_t highX = CellOf(position.x + CELL_MARGIN);
    const std::int32_t lowY = CellOf(position.y - CELL_MARGIN);
    const std::int32_t highY = CellOf(position.y + CELL_MARGIN);
    for (std::int32_t x = lowX; x <= highX; ++x) {
        for (std::int32_t y = lowY; y <= highY; ++y) {
            const std::uint64_t key = Key(x, y);
            auto cell = std::lower_bound(cells.begin(), cells.end(), std::make_pair(key, std::size_t{0}));
            for (; cell != cells.end() && cell->first == key; ++cell) {
                if (GridDirection::SamePosition(positions[cell->second], position)) {
                    found.push_back(cell->second);
                }
            }
        }
    }
}

std::vector<std::size_t> GridIndex::At(Platform::Vector2 position) const {
    std::vector<std::size_t> found;
    CollectAt(position, found);
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::size_t> GridIndex::Around(Platform::Vector2 position) const {
    std::vector<std::size_t> found;
    found.reserve(GridDirection::ALL.size());
    for (const Platform::Vector2 side : GridDirection::ALL) {
        CollectAt(position + side, found);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}
