/*
 * Registers the builders for pickups, the chest and the short effects, and spawns those effects
 * through the object pool. A pickup is built from its template's tuning: the tuning names a
 * definition, the shared root step adds sprite, collider and component, and the specific builder
 * adds the hint and then activates the object. Effects get a fade that ends them, and a level
 * change can switch them off early. Two lookups answer which item a template carries without
 * building anything.
 */
#include "game/items/ItemTemplates.h"

#include "framework/managers/ObjectPoolingManager.h"
#include "game/GameData.h"
#include "game/items/BaseItem.h"
#include "game/items/FadingEffect.h"
#include "game/items/ItemComponent.h"
#include "game/items/TreasureItemComponent.h"
#include "game/level/RoomLayout.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Color.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Format.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

#include <array>

namespace {

using Platform::Json;
using Platform::Object;
using Platform::Vector2;

// Each size serves both the sprite and the collider, so the area that takes a tap matches what is
// drawn.
constexpr Vector2 PICKUP_SIZE{1, 1};
constexpr Vector2 CHEST_SIZE{1.3f, 1.1f};
// As wide as the room, so an English or a longer translated line fits.
constexpr Vector2 HINT_PLATE_SIZE{4.8f, 0.55f};
constexpr float HINT_TEXT_SIZE = 0.28f;

// Register gives every name in this list the plain pickup builder, so a new pickup of that sort
// needs only its name here and its tuning.
constexpr std::array PICKUPS{ItemTemplates::KEY, ItemTemplates::CROSSBOW, ItemTemplates::LANTERN,
                             ItemTemplates::FLUTE, ItemTemplates::HEART};
// SwitchOffEffects works from this list while Register names the effects on its own, so a new
// effect has to be added in both places.
constexpr std::array EFFECTS{ItemTemplates::GLOW_EFFECT, ItemTemplates::LANTERN_GLOW_EFFECT,
                             ItemTemplates::CHEST_OPEN_EFFECT};

// Gives log messages the path of the faulty setting: "Pickup.Key" and "item" become "GameData:
// templates.Pickup.Key.item".
std::string TuningField(std::string_view templateName, std::string_view key) {
    return Platform::Format("GameData: templates.{0}.{1}", templateName, key);
}

// Returns the database's own object, so pickups of the same kind share one definition. Missing
// game data and an unknown asset name both end in the same logged error and a null result.
std::shared_ptr<BaseItem> TunedItem(std::string_view templateName, const Json& tuning) {
    const GameData* data = GameplayManager::gameData();
    std::string asset;
    Platform::ReadIfPresent(tuning, "item", asset);
    std::shared_ptr<BaseItem> item = data ? data->itemDefinitions.FindByAssetName(asset) : nullptr;
    if (!item) {
        Platform::Log::Error(
            Platform::Format("{0}: no item definition '{1}'", TuningField(templateName, "item"), asset));
    }
    return item;
}

// These values go onto the pickup and not into the shared definition, so two templates carrying
// the same item can still differ in effect and sound.
void ReadPickupTuning(std::string_view templateName, const Json& tuning, ItemComponent& pickup) {
    std::string particle;
    if (Platform::ReadIfPresent(tuning, "particleToSpawn", particle) && !particle.empty()) {
        pickup.particleToSpawn = particle;
    }
    std::string sound;
    if (Platform::ReadIfPresent(tuning, "soundToPlay", sound)) {
        // An unknown clip is only logged: the pickup keeps its silent default and still works.
        if (const auto clip = Platform::EnumNames<Vog::Sounds::AudioClipName>::Parse(sound)) {
            pickup.soundToPlay = *clip;
        } else {
            Platform::Log::Error(Platform::Format("{0}: unknown clip name '{1}'",
                                                  TuningField(templateName, "soundToPlay"), sound));
        }
    }
}

// The root is named after the item's id, so scripts and the log name a pickup by what it is. It wakes
// only once tuned, so its pickup hears taps with its item set.
template <class Pickup>
Pickup* BuildRoot(std::string_view templateName, Object* parent, const Json& tuning, const std::string& art,
                  Vector2 size, Object*& root) {
    std::shared_ptr<BaseItem> item = TunedItem(templateName, tuning);
    // The root is created and handed back even without an item, because the builders must return
    // an object. It then carries the template's name and has no sprite, collider or pickup
    // component.
    root = &Platform::CreateObject(item ? item->Id() : std::string(templateName), parent);
    if (!item) {
        return nullptr;
    }
    root->SetActive(false);
    // The icon has to be read here, before the item is moved into the pickup further down.
    Platform::SpriteRenderer::AddTo(*root, art.empty() ? item->Icon() : art, size,
                                    ItemTemplates::PICKUP_SORTING_ORDER);
    root->AddComponent<Platform::BoxCollider2D>().size = size;
    auto& pickup = root->AddComponent<Pickup>();
    pickup.item = std::move(item);
    ReadPickupTuning(templateName, tuning, pickup);
    return &pickup;
}

// A pickup's hint lies on its row under the room; `offset` leads there from the pickup's own point.
Object& AddHint(Object& pickup, std::string name, Vector2 offset) {
    Object& hint = Platform::CreateObject(std::move(name), &pickup);
    // The position is relative to the pickup because the hint is its child, so it moves with the
    // pickup and is given as a difference of two room points.
    hint.transform.localPosition = Platform::Vector3(offset);
    hint.SetActive(false);
    Platform::SpriteRenderer::AddTo(hint, "", HINT_PLATE_SIZE, ItemTemplates::HINT_SORTING_ORDER).color =
        Platform::Color{0.05f, 0.04f, 0.06f, 0.8f};
    auto& text = hint.AddComponent<Platform::TextRenderer>();
    text.size = HINT_TEXT_SIZE;
    text.color = Platform::Color::FromHex("#f3d37a").value();
    // One step above the plate, 131 over 130, so the plate doesn't cover its own text.
    text.sortingOrder = ItemTemplates::HINT_SORTING_ORDER + 1;
    return hint;
}

Object& BuildPickup(std::string_view templateName, Object* parent, const Json& tuning) {
    Object* root = nullptr;
    auto* pickup = BuildRoot<ItemComponent>(templateName, parent, tuning, {}, PICKUP_SIZE, root);
    if (pickup) {
        // Without a hint text no hint object is made; ShowHint then finds none and a refused tap
        // shows nothing.
        if (Platform::ReadIfPresent(tuning, "hintText", pickup->hintText) && !pickup->hintText.empty()) {
            pickup->hint = AddHint(*root, "Hint", RoomLayout::ITEM_HINT_POINT - RoomLayout::ITEM_POINT);
        }
        // Activated last, when item, tuning and hint are all in place. A root without a pickup was
        // never switched off, so it needs no such step.
        root->SetActive(true);
    }
    return *root;
}

Object& BuildChest(std::string_view templateName, Object* parent, const Json& tuning) {
    Object* root = nullptr;
    auto* chest =
        BuildRoot<TreasureItemComponent>(templateName, parent, tuning, "chest_closed", CHEST_SIZE, root);
    if (chest) {
        Platform::ReadIfPresent(tuning, "keyItemId", chest->keyItemId);
        // Unlike a plain pickup, the chest gets its hint object whatever the tuning says, and no
        // text is set on it here.
        chest->lockedText =
            AddHint(*root, "LockedText", RoomLayout::TREASURE_HINT_POINT - RoomLayout::TREASURE_POINT);
        root->SetActive(true);
    }
    return *root;
}

// The fade switches the effect off itself, so the pool's own timer stays out of it.
void AddFade(Object& root, const Json& tuning) {
    root.AddComponent<Vog::Managers::Poolable>().SetDeactivationTimerInSeconds(-1);
    auto& fade = root.AddComponent<FadingEffect>();
    Platform::ReadIfPresent(tuning, "lifetime", fade.lifetime);
    Platform::ReadIfPresent(tuning, "endScale", fade.endScale);
}

// The size is square and stays at 1.6 unless the tuning has its own, which is how one builder
// serves both a small spark and a wide light.
Object& BuildGlow(std::string_view templateName, Object* parent, const Json& tuning) {
    Object& root = Platform::CreateObject(std::string(templateName), parent);
    float size = 1.6f;
    Platform::ReadIfPresent(tuning, "size", size);
    Platform::SpriteRenderer::AddTo(root, "glow", {size, size}, ItemTemplates::EFFECT_SORTING_ORDER);
    AddFade(root, tuning);
    return root;
}

// The chest goes the moment it opens; this is the open chest the player sees as it goes.
Object& BuildChestOpen(Object* parent, const Json& tuning) {
    Object& root = Platform::CreateObject(std::string(ItemTemplates::CHEST_OPEN_EFFECT), parent);
    // The glow is 1.6 times the chest, about 2.08 by 1.76, and sorts one step below it, so it
    // shows as a rim around the open chest.
    Platform::SpriteRenderer::AddTo(root, "glow", CHEST_SIZE * 1.6f, ItemTemplates::EFFECT_SORTING_ORDER);
    Object& chest = Platform::CreateObject("Chest", &root);
    Platform::SpriteRenderer::AddTo(chest, "chest_open", CHEST_SIZE, ItemTemplates::EFFECT_SORTING_ORDER + 1);
    // The fade sits on the root, with the chest as its child, so one component ends the whole
    // effect.
    AddFade(root, tuning);
    return root;
}

} // namespace

namespace ItemTemplates {

void Register(Platform::Templates& templates) {
    for (const std::string_view name : PICKUPS) {
        // The name is captured by value. It is a view of a constant with static lifetime, so it
        // stays valid however long the builder is kept.
        templates.Register(std::string(name), [name](Object* parent, const Json& tuning) -> Object& {
            return BuildPickup(name, parent, tuning);
        });
    }
    templates.Register(std::string(TREASURE), [](Object* parent, const Json& tuning) -> Object& {
        return BuildChest(TREASURE, parent, tuning);
    });
    // One glow, tuned per use: a spark where a pickup was, a wide light where the lantern burns.
    for (const std::string_view name : {GLOW_EFFECT, LANTERN_GLOW_EFFECT}) {
        templates.Register(std::string(name), [name](Object* parent, const Json& tuning) -> Object& {
            return BuildGlow(name, parent, tuning);
        });
    }
    templates.Register(std::string(CHEST_OPEN_EFFECT), BuildChestOpen);
}

// Reads the same "item" setting as TunedItem but logs nothing, since a template without an item is
// a normal answer here.
std::shared_ptr<BaseItem> ItemOfTemplate(const GameData& data, std::string_view templateName) {
    std::string asset;
    Platform::ReadIfPresent(data.TuningOf(templateName), "item", asset);
    return asset.empty() ? nullptr : data.itemDefinitions.FindByAssetName(asset);
}

// The order of the names decides when several templates carry the same item: the first match wins.
std::optional<std::string> FindTemplateOfItem(const GameData& data,
                                              const std::vector<std::string>& templateNames,
                                              std::string_view itemId) {
    for (const std::string& name : templateNames) {
        const std::shared_ptr<BaseItem> item = ItemOfTemplate(data, name);
        if (item && item->Id() == itemId) {
            return name;
        }
    }
    return std::nullopt;
}

// Does nothing without a name or a pool, so callers can pass an unset effect straight through.
void SpawnEffect(const std::optional<std::string>& templateName, Platform::Vector3 worldPosition) {
    if (!templateName) {
        return;
    }
    Vog::Managers::ObjectPoolingManager* pool = Vog::Managers::ObjectPoolingManager::Instance();
    if (!pool) {
        return;
    }
    // Pooled on first use: one instance, more only while effects overlap.
    if (pool->InstanceCount(*templateName) == 0) {
        // Must come before the request below, so that the pool already knows the template when an
        // instance is asked for.
        pool->AddTemplateToPool(*templateName, 1);
    }
    pool->GetSceneObject(*templateName, worldPosition);
}

// Asks only for a pool that is already present, so clearing up doesn't bring one into being. The
// instances are switched off and not destroyed, which leaves them in the pool for later use.
void SwitchOffEffects() {
    Vog::Managers::ObjectPoolingManager* pool = Vog::Managers::ObjectPoolingManager::InstanceIfPresent();
    if (!pool) {
        return;
    }
    for (const std::string_view name : EFFECTS) {
        pool->DoOnEveryInstanceOfTemplateInPool(
            name, [](Vog::Managers::PoolableAbstract& effect) { effect.GetObject().SetActive(false); });
    }
}

} // namespace ItemTemplates
