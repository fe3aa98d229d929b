#pragma once
// The item ids the code relies on; content names every other detail of a kind.

#include <string_view>

namespace ItemIds {

inline constexpr std::string_view KEY = "Item.Key";
// The crossbow.
inline constexpr std::string_view SWORD = "Item.Sword";
// Analytics reports the crossbow by what it is.
inline constexpr std::string_view CROSSBOW_ANALYTICS = "Item.Crossbow";
inline constexpr std::string_view LANTERN = "Item.Lantern";
// The flute.
inline constexpr std::string_view TELEPORT = "Item.Teleport";
inline constexpr std::string_view HEART = "Item.Heart";
inline constexpr std::string_view TREASURE = "Item.Treasure";
// What analytics calls a tool when none is carried.
inline constexpr std::string_view NONE = "none";

} // namespace ItemIds
