#pragma once
// When a single press lands in a sequence: on its first frame, its middle one, its last one, or the
// frame after it has ended.

namespace PressMoments {

enum class Moment { First, Middle, Last, After };

inline const char* Name(Moment moment) {
    switch (moment) {
    case Moment::First:
        return "first frame";
    case Moment::Middle:
        return "middle frame";
    case Moment::Last:
        return "last frame";
    case Moment::After:
        return "frame after it";
    }
    return "?";
}

// Frames from the sequence's beginning to the press, for a sequence `length` frames long.
inline int FramesBefore(Moment moment, int length) {
    switch (moment) {
    case Moment::First:
        return 0;
    case Moment::Middle:
        return length / 2;
    case Moment::Last:
        return length > 0 ? length - 1 : 0;
    case Moment::After:
        return length;
    }
    return 0;
}

} // namespace PressMoments
