#pragma once
// The characters' templates: the object trees of the player and of a monster, with its fight buttons
// and chase steps, that the turn logic copies when a level starts. Structure lives here; hit points and speed
// come from the templates' tuning in content/GameData.json.

#include <string_view>

namespace Platform {
class Templates;
} // namespace Platform

namespace CharacterTemplates {

inline constexpr std::string_view PLAYER = "Player";
inline constexpr std::string_view MONSTER = "Monster";
// Above the rooms' shadows: the player is always seen, also walking into a dark room.
inline constexpr int CHARACTER_SORTING_ORDER = 120;

void Register(Platform::Templates& templates);

} // namespace CharacterTemplates
