/*
 * Turns level data from JSON into chapters of entries and answers lookups by level id. Read goes
 * through chapters and levels by index, hands an entry to ReadLevel and, if it is accepted, gives
 * it an id built from those two indexes. The lookups then compare stored ids in a plain scan,
 * chapters and levels in order, so they see accepted entries alone and cost at worst one pass over
 * the catalogue.
 */
#include "game/level/LevelCatalogue.h"

#include "game/level/ContentProblems.h"

#include <algorithm>

namespace {

using Platform::Json;

std::optional<LevelInfo> ReadLevel(const Json& json, ContentProblems& problems, const std::string& field) {
    if (!json.is_object()) {
        problems.Add(field, "expected an object");
        return std::nullopt;
    }
    // One ContentProblems gathers the findings of the whole catalogue, so the count taken here is
    // what tells this entry's problems from those of earlier ones.
    const int before = problems.Count();
    LevelInfo info;
    problems.ReadOptional(json, "levelNameKey", field + ".levelNameKey", info.levelNameKey);
    problems.ReadOptional(json, "level", field + ".level", info.level);
    problems.ReadOptional(json, "isStartingLevel", field + ".isStartingLevel", info.isStartingLevel);
    problems.ReadInRange(json, "treasuresCount", field + ".treasuresCount", info.treasuresCount,
                         ContentLimits::COUNT);
    // Tested only when the fields above added no problem, so an entry already refused does not get
    // this complaint on top.
    if (problems.Count() == before && info.level.empty()) {
        problems.Add(field + ".level", "names no level template");
    }
    return problems.Count() == before ? std::optional(info) : std::nullopt;
}

} // namespace

std::string LevelsInformation::ChapterName(std::size_t chapter) {
    return Platform::Format("chapter_{0}", chapter);
}

std::string LevelsInformation::LevelID(std::size_t chapter, std::size_t level) {
    return Platform::Format("ch_{0}_lvl_{1}", chapter, level);
}

LevelsInformation LevelsInformation::Read(const Json& levelData, std::string_view sourceName) {
    ContentProblems problems(sourceName);
    LevelsInformation catalogue;
    const auto chapters = levelData.find("chapters");
    if (chapters == levelData.end() || !chapters->is_array()) {
        problems.Add("chapters", "expected a list of chapters");
        return catalogue;
    }
    for (std::size_t c = 0; c < chapters->size(); ++c) {
        Chapter chapter{ChapterName(c), {}};
        // A chapter that is no object becomes a null Json, which fails the array test below and is
        // reported like missing levels. Binding the temporary to a const reference keeps it alive
        // for the whole loop body.
        const Json& levels = (*chapters)[c].is_object() ? (*chapters)[c].value("levels", Json()) : Json();
        if (!levels.is_array()) {
            problems.Add(Platform::Format("chapters[{0}].levels", c), "expected a list of levels");
        }
        for (std::size_t l = 0; levels.is_array() && l < levels.size(); ++l) {
            if (auto info =
                    ReadLevel(levels[l], problems, Platform::Format("chapters[{0}].levels[{1}]", c, l))) {
                // Ids follow the authored place, so a broken entry does not shift its neighbours' saves.
                info->levelID = LevelID(c, l);
                chapter.levels.push_back(std::move(*info));
            }
        }
        // The chapter is added even when its levels were no list or were all refused, so the index
        // ChapterOf returns stays the authored one and matches the chapter number in the ids.
        catalogue.chapters.push_back(std::move(chapter));
    }
    return catalogue;
}

std::optional<LevelInfo> LevelsInformation::TryGetLevelByID(std::string_view id) const {
    for (const Chapter& chapter : chapters) {
        for (const LevelInfo& level : chapter.levels) {
            if (level.levelID == id) {
                return level;
            }
        }
    }
    return std::nullopt;
}

int LevelsInformation::PlaceInChapter(std::string_view id) const {
    for (const Chapter& chapter : chapters) {
        for (std::size_t index = 0; index < chapter.levels.size(); ++index) {
            if (chapter.levels[index].levelID == id) {
                // Counts kept entries, not authored places: if the second of three levels was
                // refused, "ch_0_lvl_2" sits at index 1 and its place is 2.
                return static_cast<int>(index) + 1;
            }
        }
    }
    return 0;
}

std::optional<std::size_t> LevelsInformation::ChapterOf(std::string_view id) const {
    for (std::size_t chapter = 0; chapter < chapters.size(); ++chapter) {
        const std::vector<LevelInfo>& levels = chapters[chapter].levels;
        if (std::any_of(levels.begin(), levels.end(), [id](const LevelInfo& level) { return level.levelID == id; })) {
            return chapter;
        }
    }
    return std::nullopt;
}

std::vector<std::string> LevelsInformation::LevelIds() const {
    std::vector<std::string> ids;
    for (const Chapter& chapter : chapters) {
        for (const LevelInfo& level : chapter.levels) {
            ids.push_back(level.levelID);
        }
    }
    return ids;
}
