#pragma once
// The four grid directions and the position comparisons every room search relies on. Positions are
// whole numbers held in floats: the position map compares them exactly, list searches with a tolerance.

#include "platform/core/Math.h"
#include "platform/services/Format.h"

#include <array>
#include <string>

struct GridDirection {
    static constexpr Platform::Vector2 UP{0, 1};
    static constexpr Platform::Vector2 DOWN{0, -1};
    static constexpr Platform::Vector2 LEFT{-1, 0};
    static constexpr Platform::Vector2 RIGHT{1, 0};
    // The order in which a room's neighbours are counted.
    static constexpr std::array<Platform::Vector2, 4> ALL{UP, DOWN, LEFT, RIGHT};

    static constexpr float SAME_POSITION_SQR_DISTANCE = 1e-10f;

    // For list searches: the squared distance is below the tolerance.
    static bool SamePosition(Platform::Vector2 a, Platform::Vector2 b) {
        return (a - b).SqrMagnitude() < SAME_POSITION_SQR_DISTANCE;
    }
    // One of the four directions: a move through a single door.
    static bool IsStep(Platform::Vector2 offset) {
        for (const Platform::Vector2 direction : ALL) {
            if (SamePosition(offset, direction)) {
                return true;
            }
        }
        return false;
    }
    // "(1, -2)": how the log writes positions and directions.
    static std::string Text(Platform::Vector2 position) {
        return Platform::Format("({0}, {1})", position.x, position.y);
    }
};

// Orders positions by x, then y, so a map keyed by it finds a position only by exact equality.
struct GridPositionLess {
    bool operator()(Platform::Vector2 a, Platform::Vector2 b) const {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    }
};
