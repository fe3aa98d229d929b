/*
 * Reads a level's authored JSON into a LevelTemplate, checks its layout and keeps the result for
 * later loads. Load fetches the JSON, looks for a kept template and otherwise calls Read. Read
 * fills the rooms through ReadRoom, then the level's own fields, and ends with CheckLayout, which
 * needs the finished room list. The helpers add their findings to one shared ContentProblems, and
 * a single finding makes Read return none. Messages, grid index and search all name a room by its
 * index in the authored list.
 */
#include "game/level/LevelTemplate.h"

#include "game/level/ContentProblems.h"
#include "game/level/GridIndex.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace {

using Platform::Json;

// Takes the problems as const and uses just their source name: an unknown member is logged but
// does not refuse the level. `field` is put straight before the key, so a nested caller passes it
// with its closing dot and the top level passes an empty one.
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

bool IsGridCoordinate(const Json& value) {
    // Unsigned values are compared as unsigned first. Read as signed, 18446744073709551615 would
    // turn into -1 and pass for a coordinate.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(ContentLimits::GRID);
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= -ContentLimits::GRID &&
           value.get<std::int64_t>() <= ContentLimits::GRID;
}

std::optional<Platform::Vector2> GridPosition(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !IsGridCoordinate(value[0]) ||
        !IsGridCoordinate(value[1])) {
        return std::nullopt;
    }
    return Platform::Vector2{static_cast<float>(value[0].get<int>()),
                             static_cast<float>(value[1].get<int>())};
}

std::optional<RoomPopupTemplate> ReadRoomPopup(const Json& json, const std::string& field,
                                               ContentProblems& problems) {
    if (!json.is_object()) {
        problems.Add(field, "expected an object with popup, delay and playOnce");
        return std::nullopt;
    }
    static const std::set<std::string> KNOWN{"popup", "delay", "playOnce"};
    WarnUnknownMembers(json, KNOWN, field + ".", problems);
    RoomPopupTemplate popup;
    std::string name;
    problems.ReadOptional(json, "popup", field + ".popup", name);
    const auto parsed = Platform::EnumNames<Popups>::Parse(name);
    if (!parsed) {
        problems.Add(field + ".popup", "expected the name of a popup, got '" + name + "'");
        return std::nullopt;
    }
    popup.popup = *parsed;
    // Both fields are read before either result is tested, so a bad delay does not hide a bad
    // playOnce from the log.
    const bool timed = problems.ReadInRange(json, "delay", field + ".delay", popup.delay, ContentLimits::DELAY);
    const bool flagged = problems.ReadOptional(json, "playOnce", field + ".playOnce", popup.playOnce);
    return timed && flagged ? std::optional(popup) : std::nullopt;
}

// Returns a room even when its JSON is broken. The caller appends it regardless, which keeps
// indexes in later messages equal to the authored ones; the problem added here is what gets the
// level refused in the end.
RoomTemplate ReadRoom(const Json& json, const std::string& field, ContentProblems& problems) {
    RoomTemplate room;
    if (!json.is_object()) {
        problems.Add(field, "expected an object");
        return room;
    }
    // Built once: a large level has thousands of rooms.
    static const std::set<std::string> KNOWN{"roomPosition",     "positionType",      "startingRoom",
                                             "endingRoom",       "forceMonsterHere", "forceTreasureHere",
                                             "itemToPlace",      "popupOnEnter",     "hint"};
    WarnUnknownMembers(json, KNOWN, field + ".", problems);
    const auto position = json.contains("roomPosition") ? GridPosition(json["roomPosition"]) : std::nullopt;
    if (!position) {
        // The room keeps its default position and still goes through CheckLayout, so one
        // unreadable position can bring follow-up reports about places or reachability.
        problems.Add(
            field + ".roomPosition",
            Platform::Format("expected two whole numbers from -{0} to {0}, [x, y]", ContentLimits::GRID));
    } else {
        room.roomPosition = *position;
    }
    std::string positionType;
    problems.ReadOptional(json, "positionType", field + ".positionType", positionType);
    // An empty name counts as not given and leaves the type at NotSet; any other name has to
    // parse.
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
    problems.ReadOptional(json, "hint", field + ".hint", room.hint);
    if (json.contains("popupOnEnter")) {
        room.popupOnEnter = ReadRoomPopup(json["popupOnEnter"], field + ".popupOnEnter", problems);
    }
    return room;
}

// A level without the key is fine and adds nothing. In a list, a bad id is reported with its own
// index and the reading goes on, so one pass reports all the bad ids.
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

// Exactly one room carries the flag: with two, only the last would count and the first would lie.
void CheckTheOneRoom(const std::vector<RoomTemplate>& rooms, bool RoomTemplate::*flag, std::string_view key,
                     std::string_view name, ContentProblems& problems) {
    // Holds the first flagged room, against which later ones are reported. With the flag on rooms
    // 1, 4 and 6, rooms 4 and 6 are each reported as "rooms[1] is the ... already".
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (!(rooms[i].*flag)) {
            continue;
        }
        if (first) {
            problems.Add(Platform::Format("rooms[{0}].{1}", i, key),
                         Platform::Format("rooms[{0}] is the {1} already", *first, name));
        } else {
            first = i;
        }
    }
    if (!first) {
        problems.Add("rooms", Platform::Format("no room is the {0}", name));
    }
}

std::optional<std::size_t> FlaggedRoom(const std::vector<RoomTemplate>& rooms, bool RoomTemplate::*flag) {
    const auto found =
        std::find_if(rooms.begin(), rooms.end(), [flag](const RoomTemplate& room) { return room.*flag; });
    return found == rooms.end() ? std::nullopt
                                : std::optional(static_cast<std::size_t>(found - rooms.begin()));
}

// Adds one position per room in list order, so a place the grid index returns can be used directly
// as an index into `rooms`.
GridIndex PositionsOf(const std::vector<RoomTemplate>& rooms) {
    std::vector<Platform::Vector2> positions;
    positions.reserve(rooms.size());
    for (const RoomTemplate& room : rooms) {
        positions.push_back(room.roomPosition);
    }
    return GridIndex(positions);
}

// Doors join every two neighbouring rooms, so the rooms reached from the start are those joined to it
// through neighbours.
void CheckTheEndIsReachable(const std::vector<RoomTemplate>& rooms, const GridIndex& grid,
                            ContentProblems& problems) {
    const auto start = FlaggedRoom(rooms, &RoomTemplate::startingRoom);
    const auto end = FlaggedRoom(rooms, &RoomTemplate::endingRoom);
    // CheckTheOneRoom has already reported a missing start or end, so there is nothing to add
    // here.
    if (!start || !end) {
        return;
    }
    // A depth-first search with `frontier` as its stack. A room is marked when it is pushed, not
    // when it is popped, so it enters the stack once at most and the search ends even where rooms
    // form a ring.
    std::vector<bool> reached(rooms.size(), false);
    std::vector<std::size_t> frontier{*start};
    reached[*start] = true;
    while (!frontier.empty()) {
        const std::size_t at = frontier.back();
        frontier.pop_back();
        for (const std::size_t next : grid.Around(rooms[at].roomPosition)) {
            if (!reached[next]) {
                reached[next] = true;
                frontier.push_back(next);
            }
        }
    }
    if (!reached[*end]) {
        problems.Add(Platform::Format("rooms[{0}].endingRoom", *end),
                     "no way of rooms leads there from the starting room");
    }
}

// Positions are whole numbers here, so rooms at the same place of the index stand exactly there.
void CheckLayout(const std::vector<RoomTemplate>& rooms, ContentProblems& problems) {
    const GridIndex grid = PositionsOf(rooms);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const Platform::Vector2 position = rooms[i].roomPosition;
        for (const std::size_t earlier : grid.At(position)) {
            // At finds room i itself too, and the break counts on its places coming in rising
            // order. With rooms 2, 5 and 7 on one spot, room 5 reports 2, and room 7 reports 2 and
            // 5, so no pair is reported twice.
            if (earlier >= i) {
                break;
            }
            problems.Add(Platform::Format("rooms[{0}].roomPosition", i),
                         Platform::Format("rooms[{0}] already stands at ({1}, {2})", earlier, position.x,
                                          position.y));
        }
    }
    CheckTheOneRoom(rooms, &RoomTemplate::startingRoom, "startingRoom", "starting room", problems);
    CheckTheOneRoom(rooms, &RoomTemplate::endingRoom, "endingRoom", "ending room", problems);
    // Runs on the same grid as the check for doubled places. If a flag is doubled, the search uses
    // the first room that carries it, the same one CheckTheOneRoom names in its messages.
    CheckTheEndIsReachable(rooms, grid, problems);
}

} // namespace

// Stops early only where nothing further can be read: the top is no object, or there is no
// non-empty room list. Past that point findings are gathered to the end, so an author sees the
// errors of the rooms, the fields and the layout in one run.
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
    // More monsters than rooms can never be dealt.
    const int roomCount = static_cast<int>(rooms->size());
    const std::string monstersRange = Platform::Format("0 to {0} (the level's rooms)", roomCount);
    problems.ReadInRange(json, "monsters", "monsters", level.monsters,
                         ContentRange<int>{0, roomCount, monstersRange});
    problems.ReadOptional(json, "disableSpawningClutter", "disableSpawningClutter",
                          level.disableSpawningClutter);
    ReadItemIds(json, level.itemsToSpawn, problems);
    problems.ReadOptional(json, "teachesFighting", level.teachesFighting);
    CheckLayout(level.rooms, problems);
    // The one place where gathered problems turn into a refusal. A new check that should refuse a
    // level must add to `problems` before this line.
    if (problems.Any()) {
        return std::nullopt;
    }
    return level;
}

std::shared_ptr<const LevelTemplate> LevelTemplate::Load(std::string_view name) {
    // The path serves three times: to fetch the JSON, as the key of the kept template and as the
    // source name in logged problems.
    const std::string path = "levels/" + std::string(name);
    const auto json = Platform::Resources::SharedJson(path);
    if (!json) {
        return nullptr;
    }
    // One store for all callers, living until the program ends. A template is looked up by path
    // together with the JSON it was read from, so the path alone does not decide a match.
    static Platform::ReadFromSharedJson<LevelTemplate> kept;
    if (auto level = kept.Find(path, json)) {
        return level;
    }
    auto level = Read(*json, path);
    // Returns before Keep, so a broken level is not remembered and its problems are logged again
    // at the next Load.
    if (!level) {
        return nullptr;
    }
    // Read does not set the name, so it is filled in here, before the template moves into a shared
    // const object that its holders cannot change.
    level->name = std::string(name);
    auto shared = std::make_shared<const LevelTemplate>(std::move(*level));
    kept.Keep(path, json, shared);
    return shared;
}
