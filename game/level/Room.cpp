/*
 * Carries a room through its visit states and keeps its shadow, icons, map mark and contents in
 * step with them. SetVisiting, SetVisited and SetNotVisited store the state, set the shadow going
 * and switch contents, door icons and stairs to match. Items, chests, monsters and clutter come in
 * as template copies made by CopyUnder beneath the room's points. InitializeDoors has to run
 * before door points are asked for, since it fills the door map. Between AfterEnable and OnDisable
 * the room listens for the player entering a room and passes on the entries that concern it.
 */
#include "game/level/Room.h"

#include "game/GameData.h"
#include "game/characters/Enemy.h"
#include "game/items/BaseItem.h"
#include "game/items/ItemTemplates.h"
#include "game/items/TreasureItemComponent.h"
#include "game/level/ClutterObject.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr const char* SHADOW_FADE_ROUTINE = "ShadowFade";

} // namespace

void Room::InitializeRoom(bool left, bool right, bool top, bool bottom) {
    // Goes first because it resets currentMarkIndex to 0; the MarkRoom call at the end then clears
    // the mark display and the highlight.
    InitializeDoors(left, right, top, bottom);
    if (startingRoom) {
        SetVisiting(true);
    } else {
        SetNotVisited(true);
    }
    // The exit shows as already seen from the first turn, so the player knows where to head.
    if (endingRoom) {
        // Runs after the start-room branch, so a room flagged as both start and end comes out
        // Visited, not Visiting.
        SetVisited();
    }
    if (forceItemHere) {
        PlaceForcedItem();
    }

    UpdateIconsState();
    MarkRoom(currentMarkIndex);
}

void Room::ResumeInit() {
    SetNotVisited(true);
    UpdateIconsState();
    MarkRoom(currentMarkIndex);
}

void Room::InitializeDoors(bool left, bool right, bool top, bool bottom) {
    SetShown(pointDoorLeft, left);
    SetShown(pointDoorRight, right);
    SetShown(pointDoorTop, top);
    SetShown(pointDoorBottom, bottom);

    // Hidden doors stay listed: characters still ask for every side.
    doorPoints = {{GridDirection::UP, pointDoorTop},
                  {GridDirection::DOWN, pointDoorBottom},
                  {GridDirection::LEFT, pointDoorLeft},
                  {GridDirection::RIGHT, pointDoorRight}};

    currentMarkIndex = 0;
    isOverlayActive = false;
    isClutterItemHere = false;
}

void Room::SetVisiting(bool showDoorIcons) {
    // The state is set before UpdateIconsState, which reads it to decide which icons may show.
    state = RoomState::Visiting;
    FadeShadowTo(VISITING_SHADOW_ALPHA);
    ShowContents(true);
    UpdateIconsState();
    ShowDoorIcons(showDoorIcons);
    ShowLevelEndStairs(true);
}

void Room::SetVisited() {
    state = RoomState::Visited;
    FadeShadowTo(VISITED_SHADOW_ALPHA);
    UpdateIconsState();
    SetShown(playerIcon, false);
    ShowContents(false);
    ShowDoorIcons(false);
    ShowLevelEndStairs(false);
}

void Room::SetNotVisited(bool instantShadow) {
    state = RoomState::NotVisited;
    if (instantShadow) {
        // A fade still running would write its own alpha on the next frame and undo the instant
        // value.
        TryStopRoutine(SHADOW_FADE_ROUTINE);
        SetShadowAlpha(NOT_VISITED_SHADOW_ALPHA);
    } else {
        FadeShadowTo(NOT_VISITED_SHADOW_ALPHA);
    }
    ShowContents(false);
    UpdateIconsState();
    ShowDoorIcons(false);
    ShowLevelEndStairs(false);
}

void Room::UpdateIconsState() {
    const bool seen = state != RoomState::NotVisited;
    SetShown(treasureIcon, seen && IsTreasureHere());
    SetShown(levelEndMark, seen && endingRoom);
    SetShown(itemIcon, seen && IsItemHere());
    SetShown(playerIcon, state == RoomState::Visiting);
    // The icon object is shared by whatever item lies here, so its sprite is taken from the item's
    // definition at each refresh. The definition is tested as well, since a pickup may carry none.
    if (seen && IsItemHere() && itemIcon && item->Item()) {
        if (auto* icon = itemIcon->GetComponent<Platform::SpriteRenderer>()) {
            icon->sprite = item->Item()->Icon();
        }
    }
}

void Room::ShowDoorIcons(bool show) {
    for (const auto& icon : doorIcons) {
        SetShown(icon, show);
    }
}

void Room::ShowLevelEndStairs(bool show) {
    SetShown(pointRoomLevelEnd, show && endingRoom);
}

Platform::Object* Room::GetDoorPointAtDirection(Platform::Vector2 direction) const {
    // Gives null for a direction that is not one of the four grid sides, and for every direction
    // until InitializeDoors has filled the map. A hidden door still yields its marker, so a result
    // does not prove that a neighbour exists.
    const auto found = doorPoints.find(direction);
    return found == doorPoints.end() ? nullptr : found->second.Get();
}

void Room::PutItem(std::optional<std::string_view> templateName) {
    if (!templateName) {
        item = nullptr;
        forceItemHere = false;
        return;
    }
    // When the copy fails, the room keeps the item it had.
    if (ItemComponent* pickup = CopyUnder<ItemComponent>(*templateName, pointItemPosition)) {
        item = *pickup;
    }
    UpdateIconsState();
}

void Room::PutTreasure(std::string_view templateName) {
    if (TreasureItemComponent* chest =
            CopyUnder<TreasureItemComponent>(templateName, pointTreasurePosition)) {
        treasure = *chest;
    }
    UpdateIconsState();
}

std::vector<BaseItem*> Room::GetAllItems() const {
    std::vector<BaseItem*> items;
    // The explicit list type brings both pointers to the common base, so one loop covers the
    // pickup and the chest, and its order fixes the order of the result.
    for (const ItemComponent* pickup :
         std::initializer_list<const ItemComponent*>{item.Get(), treasure.Get()}) {
        if (pickup && pickup->Item()) {
            items.push_back(pickup->Item());
        }
    }
    return items;
}

void Room::OnPlayerEnterRoom(Room& room) {
    // The event reaches each listening room, whichever one was entered; comparing grid positions
    // picks out the one that raises its own event.
    if (room.roomPosition == roomPosition) {
        onPlayerRoomEntered.Raise();
    }
}

// Sets tint, sprite and visibility from the index. Only 1 and 2 change the tint. With three
// sprites, index 2 shows marks[2] and the highlight, 0 hides both, and 5 hides the mark display
// but still shows the highlight, which needs only an index above 0.
void Room::MarkRoom(int markIndex) {
    currentMarkIndex = markIndex;
    if (mapViewSelected) {
        if (markIndex == 1) {
            mapViewSelected->color = monsterTagColor;
        } else if (markIndex == 2) {
            mapViewSelected->color = questionmarkTagColor;
        }
    }
    if (markRenderer) {
        // Without a sprite for this mark the display stays hidden: an empty sprite would draw a block.
        const bool hasSprite = markIndex >= 0 && static_cast<std::size_t>(markIndex) < marks.size();
        if (hasSprite) {
            markRenderer->sprite = marks[static_cast<std::size_t>(markIndex)];
        }
        markRenderer->GetObject().SetActive(markIndex != 0 && hasSprite);
    }
    if (mapViewSelected) {
        mapViewSelected->GetObject().SetActive(markIndex > 0);
    }
}

void Room::RoomClickedInMapView() {
    if (GameEventsManager* gameEvents = GameEventsManager::InstanceIfPresent()) {
        // Raised before the mark moves, so a listener that reads CurrentMarkIndex gets the mark
        // from before the tap.
        gameEvents->OnRoomClickedInMapView.Raise(*this);
    }
    if (marks.empty()) {
        return;
    }
    // With three sprites the taps run 0, 1, 2, 0: at index 2, 2 + 1 reaches the size and the mark
    // wraps. With a single sprite it stays at 0.
    const bool lastMark = currentMarkIndex + 1 >= static_cast<int>(marks.size());
    MarkRoom(lastMark ? 0 : currentMarkIndex + 1);
}

void Room::SetMapViewOverlayActive(bool active) {
    SetShown(mapViewOverlay, active);
    isOverlayActive = active;
    // The map tells seen rooms from unseen ones, as the shadows do in play.
    if (auto* tile = mapViewOverlay ? mapViewOverlay->GetComponent<Platform::SpriteRenderer>() : nullptr) {
        const float light = state == RoomState::NotVisited ? UNSEEN_MAP_TILE_LIGHT
                            : state == RoomState::Visited  ? SEEN_MAP_TILE_LIGHT
                                                           : 1.0f;
        tile->color = Platform::Color{light, light, light, 1};
    }
    const bool show = state == RoomState::Visiting && !active;
    ShowContents(show);
    ShowLevelEndStairs(show);
    // Comes after ShowContents, so the monster's point is active again by the time its battle
    // icons are displayed.
    if (state == RoomState::Visiting && enemy && !active) {
        enemy->DisplayBattleIcons();
    }
    UpdateIconsState();
}

void Room::AfterEnable() {
    events = GameEventsManager::Instance();
    if (events) {
        // The lambda holds a bare pointer to this room, so the token must be kept for OnDisable to
        // take the handler out before the room goes away.
        enterRoomToken = events->OnPlayerEnterRoom.Add([this](Room& room) { OnPlayerEnterRoom(room); });
    }
}

void Room::OnDisable() {
    // The events manager may already be gone when the whole scene goes down.
    if (events) {
        events->OnPlayerEnterRoom.Remove(enterRoomToken);
    }
    events = nullptr;
}

// An unset or destroyed marker is skipped, so callers need not test the reference.
void Room::SetShown(const Platform::Ref<Platform::Object>& marker, bool shown) {
    if (marker) {
        marker->SetActive(shown);
    }
}

Enemy* Room::PutMonster(std::string_view monsterTemplate) {
    Enemy* monster = CopyUnder<Enemy>(monsterTemplate, pointMonsterPosition);
    // A failed copy is passed on as null and clears the room's enemy, unlike PutItem, which keeps
    // the earlier item.
    PutMonster(monster);
    return monster;
}

void Room::PutMonster(Enemy* existing) {
    enemy = existing;
}

void Room::SpawnClutter(std::string_view clutterTemplate) {
    clutterObj = CopyUnder<ClutterObject>(clutterTemplate, pointRoomCenter);
    // A plain flag taken once from the result of the copy; it does not drop by itself when the
    // clutter object is destroyed, while clutterObj then reads as gone.
    isClutterItemHere = static_cast<bool>(clutterObj);
}

// Defined in this source file, which is enough because the private template is used only by the
// methods here.
template <class Part>
Part* Room::CopyUnder(std::string_view templateName, const Platform::Ref<Platform::Object>& point) {
    Platform::Object* copy = Platform::Engine::Current().GetTemplates().Copy(templateName, point.Get());
    Part* part = copy ? copy->GetComponent<Part>() : nullptr;
    if (copy && !part) {
        Platform::Log::Error(
            Platform::Format("{0}: template {1} is not of the kind this slot holds; nothing placed",
                             GetObject().Name(), templateName));
        // The copy already exists in the scene, so one of the wrong kind is removed rather than
        // left under the point with nothing referring to it.
        Platform::Destroy(*copy);
    }
    return part;
}

// Turns the authored item id into the name of the pickup template that holds it, then places it
// through PutItem. Without game data the lookup is skipped and ends in the same logged error as an
// unknown id.
void Room::PlaceForcedItem() {
    const GameData* data = GameplayManager::gameData();
    const auto pickup =
        data ? ItemTemplates::FindTemplateOfItem(*data, data->items, itemToPlace) : std::nullopt;
    if (!pickup) {
        Platform::Log::Error(Platform::Format("{0}: itemToPlace: no template of GameData.items holds {1}",
                                              GetObject().Name(), itemToPlace));
        return;
    }
    PutItem(*pickup);
}

// Switches the points, not the things placed on them, so empty points need no special case.
// Clutter hangs under pointRoomCenter and is not affected.
void Room::ShowContents(bool show) {
    SetShown(pointMonsterPosition, show);
    SetShown(pointItemPosition, show);
    SetShown(pointTreasurePosition, show);
}

void Room::FadeShadowTo(float alpha) {
    // Two fades at once would both write the alpha; stopping the old one lets the new one start
    // from the value it had reached.
    TryStopRoutine(SHADOW_FADE_ROUTINE);
    // An inactive room has no frames to fade over; it shows the end state when it wakes.
    if (!IsActiveAndEnabled()) {
        SetShadowAlpha(alpha);
        return;
    }
    TryStartRoutine(SHADOW_FADE_ROUTINE, FadeShadow(alpha));
}

void Room::SetShadowAlpha(float alpha) {
    if (shadowLayer) {
        shadowLayer->color.a = alpha;
    }
}

// Moves the alpha in a straight line from its present value towards the target, one step a frame.
// From 1 towards 0, at 0.25 of the 0.5 seconds, it is 1 + (0 - 1) * 0.5 = 0.5.
Platform::Routine Room::FadeShadow(float target) {
    if (!shadowLayer) {
        co_return;
    }
    const float start = shadowLayer->color.a;
    float elapsed = 0;
    // Tested again after each wait, because the shadow layer can be destroyed between frames.
    while (shadowLayer) {
        SetShadowAlpha(start + (target - start) * std::clamp(elapsed / SHADOW_ANIM_TIME, 0.0f, 1.0f));
        elapsed += Platform::Time::DeltaTime();
        if (elapsed >= SHADOW_ANIM_TIME) {
            co_return;
        }
        co_await Platform::Wait::NextFrame();
    }
}
