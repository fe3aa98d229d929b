#pragma once
// The items' templates: the pickups and the chest that rooms copy, and the short effects their
// takings spawn. Structure lives here; which definition a pickup carries, its sound and its effect
// come from the templates' tuning in content/GameData.json ("item" names a definition of
// content/items.json by its asset name).

#include "platform/core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BaseItem;
class GameData;

namespace Platform {
class Templates;
} // namespace Platform

namespace ItemTemplates {

inline constexpr std::string_view KEY = "Pickup.Key";
inline constexpr std::string_view CROSSBOW = "Pickup.Crossbow";
inline constexpr std::string_view LANTERN = "Pickup.Lantern";
inline constexpr std::string_view FLUTE = "Pickup.Flute";
inline constexpr std::string_view HEART = "Pickup.Heart";
inline constexpr std::string_view TREASURE = "Pickup.Treasure";
inline constexpr std::string_view GLOW_EFFECT = "Effect.Glow";
inline constexpr std::string_view LANTERN_GLOW_EFFECT = "Effect.LanternGlow";
inline constexpr std::string_view CHEST_OPEN_EFFECT = "Effect.ChestOpen";

// Pickups lie on the floor, above its fixtures and below the characters.
inline constexpr int PICKUP_SORTING_ORDER = 3;
inline constexpr int EFFECT_SORTING_ORDER = 5;
// The chest's hint reads over everything in the room, the player included.
inline constexpr int HINT_SORTING_ORDER = 130;

void Register(Platform::Templates& templates);

// The definition a pickup template carries; none when its tuning names no known definition.
std::shared_ptr<BaseItem> ItemOfTemplate(const GameData& data, std::string_view templateName);
// The first of `templateNames` whose definition has `itemId`; none when no template has it.
std::optional<std::string> FindTemplateOfItem(const GameData& data,
                                              const std::vector<std::string>& templateNames,
                                              std::string_view itemId);
// The effect at a world point, handed out by the object pools; none spawns nothing.
void SpawnEffect(const std::optional<std::string>& templateName, Platform::Vector3 worldPosition);
// The item effects still fading go with the level that spawned them.
void SwitchOffEffects();

} // namespace ItemTemplates
