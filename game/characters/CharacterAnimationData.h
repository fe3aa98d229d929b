#pragma once
// CharacterAnimationData: which clip of a figure plays one of the game's animations, and whether it
// loops. The player's and the monsters' lists differ only in their enumeration.

#include "platform/animation/SkeletonClipTable.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

#include <cstddef>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

template <Platform::NamedEnum Animation> struct CharacterAnimationData {
    Animation animation{};
    std::string animName; // the clip's name in the figure's clip table
    bool isLooping = false;
};

namespace CharacterAnimationDataDetail {

void ReportBadEntry(std::string_view sourceName, std::size_t index, std::string_view field,
                    std::string_view why);

} // namespace CharacterAnimationDataDetail

// Reads an array of {animation, animName, isLooping} whose clips must be in `clips`. A bad entry is
// logged with the file, its place and the field, and left out; returns whether every entry was good.
template <Platform::NamedEnum Animation>
bool ReadCharacterAnimations(const Platform::Json& list, std::string_view sourceName,
                             const Platform::SkeletonClipTable& clips,
                             std::vector<CharacterAnimationData<Animation>>& animations) {
    using CharacterAnimationDataDetail::ReportBadEntry;
    animations.clear();
    if (!list.is_array()) {
        Platform::Log::Error(fmt::format("{}: animations: expected an array of animations", sourceName));
        return false;
    }
    bool allGood = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Platform::Json& entry = list[i];
        const auto name = entry.is_object() && entry.contains("animation") && entry["animation"].is_string()
                              ? Platform::EnumNames<Animation>::Parse(entry["animation"].get<std::string>())
                              : std::nullopt;
        if (!name) {
            ReportBadEntry(sourceName, i, "animation", "expected the name of one of the game's animations");
        } else if (!entry.contains("animName") || !entry["animName"].is_string() ||
                   !clips.Find(entry["animName"].get<std::string>())) {
            ReportBadEntry(sourceName, i, "animName", "expected the name of a clip of the figure");
        } else if (!entry.contains("isLooping") || !entry["isLooping"].is_boolean()) {
            ReportBadEntry(sourceName, i, "isLooping", "expected true or false");
        } else {
            animations.push_back(
                {*name, entry["animName"].get<std::string>(), entry["isLooping"].get<bool>()});
            continue;
        }
        allGood = false;
    }
    return allGood;
}
