/*
 * Turns the snapshot of a level in progress into JSON and back, and empties it. ToJson and
 * FromJson mirror each other key by key, so a new field has to go into both to survive a save and
 * a load. Plain positions are handed to the JSON layer as they are, while records with an id pass
 * through WriteRecords and ReadRecords, each given a small function for a single record. FromJson
 * works on top of the values already held; it clears nothing up front.
 */
#include "game/saves/ContinueSave.h"

#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace {

template <class Record, class WriteFields>
Platform::Json WriteRecords(const std::vector<Record>& records, WriteFields writeFields) {
    // Starts as an array so that an empty list is written as one too: ReadRecords accepts nothing
    // else, and its empty array is what clears the old records on loading.
    Platform::Json list = Platform::Json::array();
    for (const Record& record : records) {
        list.push_back(writeFields(record));
    }
    return list;
}

// The records of a list member that have every field; the others are skipped. An absent member
// keeps what the list held.
template <class Record, class ReadFields>
void ReadRecords(const Platform::Json& json, std::string_view key, std::vector<Record>& records,
                 ReadFields readFields) {
    const auto list = json.find(std::string(key));
    // A member of another type is treated like an absent one. The test stands before the clear, so
    // neither case loses the records held.
    if (list == json.end() || !list->is_array()) {
        return;
    }
    records.clear();
    for (const Platform::Json& entry : *list) {
        // A fresh record for each entry, so a half-read one leaves nothing behind for the next. Of
        // {id, count} followed by {id} alone, only the first is kept.
        Record record;
        if (readFields(entry, record)) {
            records.push_back(record);
        }
    }
}

// Serves clutter and map items alike; a record type needs only members named id and pos.
// ReadIdPosition must use the same two keys.
template <class Record> Platform::Json IdPosition(const Record& record) {
    return {{"id", record.id}, {"pos", record.pos}};
}

template <class Record> bool ReadIdPosition(const Platform::Json& entry, Record& record) {
    return Platform::ReadIfPresent(entry, "id", record.id) &&
           Platform::ReadIfPresent(entry, "pos", record.pos);
}

Platform::Json ItemCount(const ItemCountData& item) {
    return {{"id", item.id}, {"count", item.count}};
}

// Both fields are required: an entry without a count is refused, not taken as a count of 0.
bool ReadItemCount(const Platform::Json& entry, ItemCountData& item) {
    return Platform::ReadIfPresent(entry, "id", item.id) &&
           Platform::ReadIfPresent(entry, "count", item.count);
}

} // namespace

// ClearSave and FromJson set the field directly, so only changes made through this method show up
// in the log.
void ContinueSave::SetIsPlayerMoving(bool moving) {
    isPlayerMoving = moving;
    Platform::Log::Info(
        Platform::Format("<color=#FFCC00> Player moving is set to {0}</color>", moving ? "True" : "False"));
}

void ContinueSave::ClearSave() {
    levelId.clear();
    // The chain runs from the right: playerMoveDirection takes the default vector and hands it on
    // to the others.
    previousRoomPosition = currentRoomPosition = monsterInChasePosition = playerPosition =
        playerMoveDirection = {};
    chaseTurn = 0;
    playerHealth = 0;
    monstersPositions.clear();
    clutterPosition.clear();
    inventoryItems.clear();
    itemsOnMap.clear();
    visitedRooms.clear();
    markedRooms.clear();
    questionedRooms.clear();
    isPlayerMoving = false;
}

// The private isPlayerMoving is written as well, next to the direction of the move, so a move
// under way can be taken up again after loading.
Platform::Json ContinueSave::ToJson() const {
    return {{"levelId", levelId},
            {"previousRoomPosition", previousRoomPosition},
            {"currentRoomPosition", currentRoomPosition},
            {"monstersPositions", monstersPositions},
            {"monsterInChasePosition", monsterInChasePosition},
            {"chaseTurn", chaseTurn},
            {"isInChase", isInChase},
            {"clutterPosition", WriteRecords(clutterPosition, IdPosition<ClutterPositionData>)},
            {"playerPosition", playerPosition},
            {"playerHealth", playerHealth},
            {"inventoryItems", WriteRecords(inventoryItems, ItemCount)},
            {"itemsOnMap", WriteRecords(itemsOnMap, IdPosition<ItemPositionData>)},
            {"visitedRooms", visitedRooms},
            {"markedRooms", markedRooms},
            {"questionedRooms", questionedRooms},
            {"playerMoveDirection", playerMoveDirection},
            {"isPlayerMoving", isPlayerMoving},
            {"playerWillDie", playerWillDie}};
}

// Values whose keys are missing stay as they were, so loading into an object already in use can
// mix two snapshots unless ClearSave comes first. Even then isInChase and playerWillDie carry over
// when their keys are absent.
void ContinueSave::FromJson(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "levelId", levelId);
    Platform::ReadIfPresent(json, "previousRoomPosition", previousRoomPosition);
    Platform::ReadIfPresent(json, "currentRoomPosition", currentRoomPosition);
    Platform::ReadIfPresent(json, "monstersPositions", monstersPositions);
    Platform::ReadIfPresent(json, "monsterInChasePosition", monsterInChasePosition);
    Platform::ReadIfPresent(json, "chaseTurn", chaseTurn);
    Platform::ReadIfPresent(json, "isInChase", isInChase);
    ReadRecords(json, "clutterPosition", clutterPosition, ReadIdPosition<ClutterPositionData>);
    Platform::ReadIfPresent(json, "playerPosition", playerPosition);
    Platform::ReadIfPresent(json, "playerHealth", playerHealth);
    ReadRecords(json, "inventoryItems", inventoryItems, ReadItemCount);
    ReadRecords(json, "itemsOnMap", itemsOnMap, ReadIdPosition<ItemPositionData>);
    Platform::ReadIfPresent(json, "visitedRooms", visitedRooms);
    Platform::ReadIfPresent(json, "markedRooms", markedRooms);
    Platform::ReadIfPresent(json, "questionedRooms", questionedRooms);
    Platform::ReadIfPresent(json, "playerMoveDirection", playerMoveDirection);
    Platform::ReadIfPresent(json, "isPlayerMoving", isPlayerMoving);
    Platform::ReadIfPresent(json, "playerWillDie", playerWillDie);
}
