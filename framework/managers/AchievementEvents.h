#pragma once
// The two events achievements advance from, published on the data bus: MetaEvent (about the
// application or a finished game) under "MetaEvent", GameplayEvent under "GameplayEvent". Their
// metadata say what happened ("result", "mode", and counts a record may name).

#include "framework/managers/VogEventData.h"
#include "framework/saves/AchievementSave.h"

#include <map>
#include <string>
#include <string_view>

namespace Vog::Managers {

class MetaEvent : public VogEventData {
public:
    static constexpr std::string_view EVENT_NAME = "MetaEvent";

    MetaEvent(Saves::MetaEventType type, std::map<std::string, std::string> data) : eventType(type) {
        metaData = std::move(data);
    }

    Saves::MetaEventType eventType;
};

class GameplayEvent : public VogEventData {
public:
    static constexpr std::string_view EVENT_NAME = "GameplayEvent";

    GameplayEvent(Saves::GameplayEventType type, std::map<std::string, std::string> data) : eventType(type) {
        metaData = std::move(data);
    }

    bool Equals(Saves::GameplayEventType type) const { return eventType == type; }
    // "type: BulletBounced"
    std::string ToString() const {
        return "type: " + std::string(Platform::EnumNames<Saves::GameplayEventType>::ToString(eventType));
    }

    Saves::GameplayEventType eventType;
};

} // namespace Vog::Managers
