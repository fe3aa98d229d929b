#include "game/level/LevelTemplate.h"

#include "game/level/ContentProblems.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <set>

namespace {

using Platform::Json;

void WarnUnknownMembers(const Json& json, const std::set<std::string>& known, const std::string& field,
                        const ContentProblems& problems) {
    for (const auto& [key, value] : json.items()) {
        if (!known.contains(key)) {
            // A misspelt flag would silently change the level, so say so.
            Platform::Log::Warning(
                Platform::Format("{0}: {1}{2}: unknown member, ignored", problems.Source(), field, key));
        }
    }
}

std::optional<Platform::Vector2> GridPosition(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        return std::nullopt;
    }
    return Platform::Vector2{static_cast<float>(value[0].get<int>()),
                             static_cast<float>(value[1].get<int>())};
}

RoomTemplate ReadRoom(const Json& json, const std::string& field, ContentProblems& problems) {
    RoomTemplate room;
    if (!json.is_object()) {
        problems.Add(field, "expected an object");
        return room;
    }
    WarnUnknownMembers(json,
                       {"roomPosition", "positionType", "startingRoom", "endingRoom", "forceMonsterHere",
                        "forceTreasureHere", "itemToPlace"},
                       field + ".", problems);
    const auto position = json.contains("roomPosition") ? GridPosition(json["roomPosition"]) : std::nullopt;
    if (!position) {
        problems.Add(field + ".roomPosition", "expected two whole numbers, [x, y]");
    } else {
        room.roomPosition = *position;
    }
    std::string positionType;
    problems.ReadOptional(json, "positionType", field + ".positionType", positionType);
    if (!positionType.empty()) {
        const auto setup = Platform::EnumNames<RoomPositionSetup>::Parse(positionType);
        if (setup) {
            room.positionType = *setup;
        } else {
            problems.Add(field + ".positionType", "unknown place '" + positionType + "'");
        }
    }
    problems.ReadOptional(json, "startingRoom", field + ".startingRoom", room.startingRoom);
    problems.ReadOptional(json, "endingRoom", field + ".endingRoom", room.endingRoom);
    problems.ReadOptional(json, "forceMonsterHere", field + ".forceMonsterHere", room.forceMonsterHere);
    problems.ReadOptional(json, "forceTreasureHere", field + ".forceTreasureHere", room.forceTreasureHere);
    problems.ReadOptional(json, "itemToPlace", field + ".itemToPlace", room.itemToPlace);
    return room;
}

void ReadItemIds(const Json& json, std::vector<std::string>& ids, ContentProblems& problems) {
    const auto found = json.find("itemsToSpawn");
    if (found == json.end()) {
        return;
    }
    if (!found->is_array()) {
        problems.Add("itemsToSpawn", "expected a list of item ids");
        return;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        const Json& id = (*found)[i];
        if (!id.is_string() || id.get<std::string>().empty()) {
            problems.Add(Platform::Format("itemsToSpawn[{0}]", i), "expected an item id");
        } else {
            ids.push_back(id.get<std::string>());
        }
    }
}

void CheckLayout(const std::vector<RoomTemplate>& rooms, ContentProblems& problems) {
    std::vector<std::pair<Platform::Vector2, std::size_t>> seen;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        for (const auto& [position, index] : seen) {
            if (position == rooms[i].roomPosition) {
                problems.Add(Platform::Format("rooms[{0}].roomPosition", i),
                             Platform::Format("rooms[{0}] already stands at ({1}, {2})", index, position.x,
                                              position.y));
            }
        }
        seen.emplace_back(rooms[i].roomPosition, i);
    }
    const auto flagged = [&rooms](bool RoomTemplate::*flag) {
        return std::any_of(rooms.begin(), rooms.end(),
                           [flag](const RoomTemplate& room) { return room.*flag; });
    };
    if (!flagged(&RoomTemplate::startingRoom)) {
        problems.Add("rooms", "no room is the starting room");
    }
    if (!flagged(&RoomTemplate::endingRoom)) {
        problems.Add("rooms", "no room is the ending room");
    }
}

} // namespace

std::optional<LevelTemplate> LevelTemplate::Read(const Json& json, std::string_view sourceName) {
    ContentProblems problems(sourceName);
    LevelTemplate level;
    if (!json.is_object()) {
        problems.Add("(top)", "expected an object");
        return std::nullopt;
    }
    WarnUnknownMembers(json,
                       {"rooms", "monsters", "disableSpawningClutter", "itemsToSpawn", "teachesFighting"}, "",
                       problems);
    const auto rooms = json.find("rooms");
    if (rooms == json.end() || !rooms->is_array() || rooms->empty()) {
        problems.Add("rooms", "expected a list of rooms");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < rooms->size(); ++i) {
        level.rooms.push_back(ReadRoom((*rooms)[i], Platform::Format("rooms[{0}]", i), problems));
    }
    problems.ReadOptional(json, "monsters", "monsters", level.monsters);
    if (level.monsters < 0) {
        problems.Add("monsters", "expected 0 or more");
    }
    problems.ReadOptional(json, "disableSpawningClutter", "disableSpawningClutter",
                          level.disableSpawningClutter);
    ReadItemIds(json, level.itemsToSpawn, problems);
    problems.ReadOptional(json, "teachesFighting", level.teachesFighting);
    CheckLayout(level.rooms, problems);
    if (problems.Any()) {
        return std::nullopt;
    }
    return level;
}

std::optional<LevelTemplate> LevelTemplate::Load(std::string_view name) {
    const std::string path = "levels/" + std::string(name);
    const auto json = Platform::Resources::LoadJson(path);
    if (!json) {
        return std::nullopt;
    }
    auto level = Read(*json, path);
    if (level) {
        level->name = std::string(name);
    }
    return level;
}
