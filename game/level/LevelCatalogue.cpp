#include "game/level/LevelCatalogue.h"

#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace {

using Platform::Json;

void Problem(std::string_view source, std::string_view field, std::string_view what) {
    Platform::Log::Error(Platform::Format("{0}: {1}: {2}", source, field, what));
}

template <class T>
bool Member(const Json& json, const char* key, T& member, std::string_view source, const std::string& field) {
    const auto found = json.find(key);
    if (found == json.end()) {
        return true;
    }
    if (const auto misfit = Platform::JsonMisfit<T>(*found); !misfit.empty()) {
        Problem(source, field + "." + key, misfit);
        return false;
    }
    member = found->template get<T>();
    return true;
}

std::optional<LevelInfo> ReadLevel(const Json& json, std::string_view source, const std::string& field) {
    if (!json.is_object()) {
        Problem(source, field, "expected an object");
        return std::nullopt;
    }
    LevelInfo info;
    // `&`, not `&&`: every bad member is reported at once.
    const bool read = Member(json, "levelNameKey", info.levelNameKey, source, field) &
                      Member(json, "level", info.level, source, field) &
                      Member(json, "isStartingLevel", info.isStartingLevel, source, field) &
                      Member(json, "treasuresCount", info.treasuresCount, source, field);
    if (!read) {
        return std::nullopt;
    }
    if (info.level.empty()) {
        Problem(source, field + ".level", "names no level template");
        return std::nullopt;
    }
    if (info.treasuresCount < 0) {
        Problem(source, field + ".treasuresCount", "expected 0 or more");
        return std::nullopt;
    }
    return info;
}

} // namespace

std::string LevelsInformation::ChapterName(std::size_t chapter) {
    return Platform::Format("chapter_{0}", chapter);
}

std::string LevelsInformation::LevelID(std::size_t chapter, std::size_t level) {
    return Platform::Format("ch_{0}_lvl_{1}", chapter, level);
}

LevelsInformation LevelsInformation::Read(const Json& levelData, std::string_view sourceName) {
    LevelsInformation catalogue;
    const auto chapters = levelData.find("chapters");
    if (chapters == levelData.end() || !chapters->is_array()) {
        Problem(sourceName, "chapters", "expected a list of chapters");
        return catalogue;
    }
    for (std::size_t c = 0; c < chapters->size(); ++c) {
        Chapter chapter{ChapterName(c), {}};
        const Json& levels = (*chapters)[c].is_object() ? (*chapters)[c].value("levels", Json()) : Json();
        if (!levels.is_array()) {
            Problem(sourceName, Platform::Format("chapters[{0}].levels", c), "expected a list of levels");
        }
        for (std::size_t l = 0; levels.is_array() && l < levels.size(); ++l) {
            if (auto info =
                    ReadLevel(levels[l], sourceName, Platform::Format("chapters[{0}].levels[{1}]", c, l))) {
                // Ids follow the authored place, so a broken entry does not shift its neighbours' saves.
                info->levelID = LevelID(c, l);
                chapter.levels.push_back(std::move(*info));
            }
        }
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
