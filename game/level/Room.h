#pragma once
// Room: one square of the level's grid. It keeps its authored flags, its markers (doors, standing
// points, icons), its visit state with the shadow that shows it, and what lies in it.

#include "framework/managers/ComponentWrapper.h"
#include "game/level/GridDirection.h"
#include "game/level/RoomEnums.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Color.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class SpriteRenderer;
} // namespace Platform

class ClutterObject;
class Enemy;
class BaseItem;
class GameEventsManager;
class ItemComponent;
class TreasureItemComponent;

class Room : public Vog::Managers::ComponentWrapper {
public:
    static constexpr float VISITED_SHADOW_ALPHA = 0.5f;
    static constexpr float VISITING_SHADOW_ALPHA = 0;
    static constexpr float NOT_VISITED_SHADOW_ALPHA = 1;
    static constexpr float SHADOW_ANIM_TIME = 0.5f;
    // How bright a room's map tile is drawn when the player has not been there, and when the player
    // has been there but stands elsewhere.
    static constexpr float UNSEEN_MAP_TILE_LIGHT = 0.4f;
    static constexpr float SEEN_MAP_TILE_LIGHT = 0.8f;

    // Authored.
    Platform::Vector2 roomPosition;
    RoomPositionSetup positionType = RoomPositionSetup::NotSet;
    bool startingRoom = false;
    bool endingRoom = false;
    bool forceMonsterHere = false;
    bool forceTreasureHere = false;
    bool forceItemHere = false;
    // An item id ("Item.Key"): the pickup of GameData.items holding that item is placed here.
    std::string itemToPlace;
    // A text key the sense box shows here in place of a flavour text; empty in most rooms.
    std::string hintKey;

    Platform::Ref<Platform::Object> pointDoorTop;
    Platform::Ref<Platform::Object> pointDoorBottom;
    Platform::Ref<Platform::Object> pointDoorLeft;
    Platform::Ref<Platform::Object> pointDoorRight;
    Platform::Ref<Platform::Object> pointPlayerPosition;
    Platform::Ref<Platform::Object> pointMonsterPosition;
    Platform::Ref<Platform::Object> pointTreasurePosition;
    Platform::Ref<Platform::Object> pointItemPosition;
    Platform::Ref<Platform::Object> pointRoomCenter;
    Platform::Ref<Platform::Object> pointRoomLevelEnd;
    std::vector<Platform::Ref<Platform::Object>> doorIcons;
    Platform::Ref<Platform::SpriteRenderer> shadowLayer;
    // The map view: the overlay laid over the room while the map is open, the mark display with its
    // sprites by mark index (entry 0 stands for no mark; their count is the length of the cycle), and
    // the highlight of a marked room, tinted by its mark.
    Platform::Ref<Platform::Object> mapViewOverlay;
    Platform::Ref<Platform::SpriteRenderer> markRenderer;
    std::vector<std::string> marks;
    Platform::Ref<Platform::SpriteRenderer> mapViewSelected;
    Platform::Color monsterTagColor;
    Platform::Color questionmarkTagColor;
    Platform::Ref<Platform::Object> treasureIcon;
    Platform::Ref<Platform::Object> playerIcon;
    Platform::Ref<Platform::Object> itemIcon;
    Platform::Ref<Platform::Object> levelEndMark;
    Platform::Event<> onPlayerRoomEntered;

    // Run time. Whatever lies here reads as gone once its object is destroyed, at the end of that frame.
    RoomState state = RoomState::NotVisited;
    Platform::Ref<Enemy> enemy;
    Platform::Ref<ItemComponent> item;
    Platform::Ref<TreasureItemComponent> treasure;
    Platform::Ref<ClutterObject> clutterObj;
    bool isClutterItemHere = false;
    std::map<Platform::Vector2, Platform::Ref<Platform::Object>, GridPositionLess> doorPoints;
    int currentMarkIndex = 0;
    bool isOverlayActive = false;

    Platform::Vector2 RoomPosition() const { return roomPosition; }
    RoomPositionSetup PositionType() const { return positionType; }
    bool IsStartingRoom() const { return startingRoom; }
    bool IsEndingRoom() const { return endingRoom; }
    bool IsForcedMonster() const { return forceMonsterHere; }
    bool IsForcedTresure() const { return forceTreasureHere; }
    bool isForcedItem() const { return forceItemHere; }
    RoomState State() const { return state; }
    int CurrentMarkIndex() const { return currentMarkIndex; }
    bool IsEnemyHere() const { return static_cast<bool>(enemy); }
    ClutterObject* ClutterObj() const { return clutterObj.Get(); }
    bool IsClutterItemHere() const { return isClutterItemHere; }
    bool IsItemHere() const { return static_cast<bool>(item); }
    bool IsTreasureHere() const { return static_cast<bool>(treasure); }

    // Door set-up of a fresh level: each flag says whether a neighbour lies on that side.
    void InitializeRoom(bool left, bool right, bool top, bool bottom);
    // The doors as on a fresh start, no mark, no overlay, no clutter; nothing else.
    void InitializeDoors(bool left, bool right, bool top, bool bottom);
    // A resumed level: after InitializeDoors, unseen with an instant shadow, and none of a fresh
    // level's placements (forced items, the start and end rooms' states): the snapshot brings those.
    void ResumeInit();
    void SetVisiting(bool showDoorIcons);
    void SetVisited();
    void SetNotVisited(bool instantShadow);
    void UpdateIconsState();
    void ShowDoorIcons(bool show);
    void ShowLevelEndStairs(bool show);
    // A copy of the pickup template under the item point becomes the room's item. None clears the
    // item and the forced flag, and leaves any pickup object where it is.
    void PutItem(std::optional<std::string_view> templateName);
    // A copy of the chest template under the treasure point becomes the room's treasure.
    void PutTreasure(std::string_view templateName);
    // The item's definition, then the treasure's, each only while it lies here.
    std::vector<BaseItem*> GetAllItems() const;
    // The door marker of that side, or none.
    Platform::Object* GetDoorPointAtDirection(Platform::Vector2 direction) const;
    void OnPlayerEnterRoom(Room& room);
    // A fresh copy of the monster template under the monster's standing point; none (logged) for an
    // unknown template.
    Enemy* PutMonster(std::string_view monsterTemplate);
    // Keeps a monster that already exists as this room's; none clears the room.
    void PutMonster(Enemy* existing);
    // A copy of the clutter template in the middle of the room.
    void SpawnClutter(std::string_view clutterTemplate);
    // 0 none, 1 monster tag, 2 question mark.
    void MarkRoom(int markIndex);
    // The room's tap action in the map view: announces the tap, then moves the mark one step on.
    void RoomClickedInMapView();
    // The overlay hides what the player's room holds; taking it off shows it again.
    void SetMapViewOverlayActive(bool active);

    void AfterEnable() override;
    void OnDisable() override;

private:
    static void SetShown(const Platform::Ref<Platform::Object>& marker, bool shown);
    void ShowContents(bool show);
    void FadeShadowTo(float alpha);
    void SetShadowAlpha(float alpha);
    Platform::Routine FadeShadow(float target);
    // A copy of the template under one of the room's points; none, with the reason logged, when the
    // copy fails or carries no `Part`.
    template <class Part>
    Part* CopyUnder(std::string_view templateName, const Platform::Ref<Platform::Object>& point);
    void PlaceForcedItem();

    Platform::Ref<GameEventsManager> events;
    Platform::EventToken enterRoomToken;
};
