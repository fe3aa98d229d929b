#pragma once
// The level catalogue: chapters of levels in play order, as GameData's "levelData" holds them. A
// level's id follows its place, "ch_{chapter}_lvl_{level}" counted from 0, so ids keep to the
// catalogue's order and saved results find their level.

#include "platform/services/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A catalogue entry, copied whole wherever it is passed. An empty entry has no id and no level.
struct LevelInfo {
    std::string levelID;
    std::string levelNameKey;
    std::string level; // the level template's name: content/levels/<level>.json
    bool isStartingLevel = false;
    int treasuresCount = 0;

    bool operator==(const LevelInfo&) const = default;
};

struct Chapter {
    std::string name;
    std::vector<LevelInfo> levels;
};

class LevelsInformation {
public:
    static std::string ChapterName(std::size_t chapter);
    static std::string LevelID(std::size_t chapter, std::size_t level);

    // Entries with an error are left out (each logged as "source: field: what"); the rest are kept.
    static LevelsInformation Read(const Platform::Json& levelData, std::string_view sourceName);

    const std::vector<Chapter>& Chapters() const { return chapters; }
    // The first entry with that id, chapters and levels in order; none when there is no such level.
    std::optional<LevelInfo> TryGetLevelByID(std::string_view id) const;
    // Every level's id, chapters and levels in order.
    std::vector<std::string> LevelIds() const;
    // Where the level stands in its chapter, from 1, as the level list numbers it; 0 for no such level.
    int PlaceInChapter(std::string_view id) const;
    // The index of the chapter holding the level; none for no such level.
    std::optional<std::size_t> ChapterOf(std::string_view id) const;

private:
    std::vector<Chapter> chapters;
};
