/*
 * Keeps a list of level results, merges new ones into it and converts it to and from JSON.
 * SaveLevel finds a level's record and can only improve it, and FromJson feeds what it reads
 * through the same method, so loading follows the same rule. The totals do not rely on the list
 * being free of repeats: they first fold it with MergedByLevel.
 */
#include "game/saves/LevelsSave.h"

#include <algorithm>
#include <map>

namespace {

// One merged result per level, as SaveLevel would have kept it.
std::map<std::string, LevelSaveData> MergedByLevel(const std::vector<LevelSaveData>& records) {
    std::map<std::string, LevelSaveData> merged;
    for (const LevelSaveData& record : records) {
        // A new level's entry starts as a copy of its record, so the two lines below change
        // nothing then. A 1-star win and a 3-star loss of one level merge into 3 stars, won.
        auto [entry, added] = merged.try_emplace(record.levelID, record);
        entry->second.stars = std::max(entry->second.stars, record.stars);
        entry->second.isCompletedOnce = entry->second.isCompletedOnce || record.isCompletedOnce;
    }
    return merged;
}

} // namespace

std::optional<LevelSaveData> LevelsSave::TryGetLevelSave(std::string_view id) const {
    const auto found = std::find_if(levelSaves.begin(), levelSaves.end(),
                                    [id](const LevelSaveData& record) { return record.levelID == id; });
    // The caller gets a copy, so changing it leaves the list as it was.
    return found != levelSaves.end() ? std::optional(*found) : std::nullopt;
}

void LevelsSave::SaveLevel(const LevelSaveData& result) {
    const auto found =
        std::find_if(levelSaves.begin(), levelSaves.end(),
                     [&result](const LevelSaveData& record) { return record.levelID == result.levelID; });
    if (found == levelSaves.end()) {
        levelSaves.push_back(result);
        return;
    }
    found->isCompletedOnce = found->isCompletedOnce || result.isCompletedOnce;
    found->stars = std::max(found->stars, result.stars);
}

Platform::Json LevelsSave::ToJson() const {
    Platform::Json records = Platform::Json::array();
    for (const LevelSaveData& record : levelSaves) {
        records.push_back({{"levelID", record.levelID},
                           {"stars", record.stars},
                           {"isCompletedOnce", record.isCompletedOnce}});
    }
    return {{"levelSaves", records}};
}

void LevelsSave::FromJson(const Platform::Json& json) {
    const auto records = json.find("levelSaves");
    if (records == json.end() || !records->is_array()) {
        return;
    }
    // Cleared only once a list is found, so JSON without one leaves the current records alone.
    levelSaves.clear();
    for (const Platform::Json& entry : *records) {
        LevelSaveData record;
        // A record without its level could never be found again; a repeated one merges.
        if (Platform::ReadIfPresent(entry, "levelID", record.levelID)) {
            Platform::ReadIfPresent(entry, "stars", record.stars);
            Platform::ReadIfPresent(entry, "isCompletedOnce", record.isCompletedOnce);
            SaveLevel(record);
        }
    }
}

int LevelsSave::CompletedLevelsCount() const {
    int completed = 0;
    for (const auto& [id, record] : MergedByLevel(levelSaves)) {
        completed += record.isCompletedOnce ? 1 : 0;
    }
    return completed;
}

// Stars of 2, -1 and 3 on three levels add up to 5.
int LevelsSave::BestStarsSum() const {
    int stars = 0;
    for (const auto& [id, record] : MergedByLevel(levelSaves)) {
        // A save file edited by hand may hold a negative count; it takes nothing away.
        stars += std::max(record.stars, 0);
    }
    return stars;
}
