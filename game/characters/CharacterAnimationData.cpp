/*
 * Logs a rejected animation entry in one line, such as "figures/player: animations[2].animName: "
 * followed by the reason.
 */
#include "game/characters/CharacterAnimationData.h"

namespace CharacterAnimationDataDetail {

void ReportBadEntry(std::string_view sourceName, std::size_t index, std::string_view field,
                    std::string_view why) {
    Platform::Log::Error(fmt::format("{}: animations[{}].{}: {}", sourceName, index, field, why));
}

} // namespace CharacterAnimationDataDetail
