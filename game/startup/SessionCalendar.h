#pragma once
// Start-up: the calendar of play sessions. Session stamps are the Unix seconds of a local midnight, and
// days between them are counted on the player's own calendar, so "the next day" means the next local
// date whatever the time zone.

#include <cstdint>

class SessionCalendar {
public:
    // The stamp of the current local date at 00:00.
    static std::int64_t Today();
    // Whole local calendar days from the stamp's date to today's date; negative when the clock went back.
    static int DaysSince(std::int64_t stamp);
};
