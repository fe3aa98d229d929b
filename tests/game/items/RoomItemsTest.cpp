// What a room holds: pickups placed under its item and treasure points, the forced item of the level
// file, the map icon that shows the item's own art, and the list of what lies there.

#include "ItemsFixture.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemTemplates.h"
#include "platform/render/SpriteRenderer.h"

namespace ItemsTest {
namespace {

using RoomItems = ItemsFixture;

// Checks how a room keeps its two slots, item and treasure, through placing, seeing, entering,
// listing and clearing them. Placed objects hang under the room's points, and the slots refer to
// them. A destroyed object still counts until its frame ends, so the tests step a frame before
// they expect it gone. The level's own forced key serves as the example of an item nobody placed
// by hand: it is there from the start, but its map icon waits for SetVisited().
TEST_F(RoomItems, TheForcedItemLiesInItsRoomFromTheStartAndItsIconShowsOnceTheRoomIsSeen) {
    Room& centre = RoomAt({1, 1});
    ASSERT_TRUE(centre.IsItemHere());
    EXPECT_TRUE(centre.isForcedItem());
    EXPECT_EQ(centre.item->Item()->Id(), ItemIds::KEY);
    EXPECT_EQ(engine.FindObjectByPath("Room_1_1/Point.Item/Item.Key", true), &centre.item->GetObject());
    EXPECT_FALSE(centre.itemIcon->ActiveSelf());

    centre.SetVisited();

    EXPECT_TRUE(centre.itemIcon->ActiveSelf());
    EXPECT_EQ(centre.itemIcon->GetComponent<Platform::SpriteRenderer>()->sprite, "item_key");
}

TEST_F(RoomItems, EnteringARoomSoundsWhatLiesThereUnlessAMonsterWaits) {
    struct Entry {
        Vector2 room;
        bool withMonster;
        std::vector<AudioClipName> heard;
    };
    // The tutorial: the key in the centre room, the chest in the top left one.
    const Entry entries[] = {
        {{1, 1}, false, {AudioClipName::EnterRoomWithItem}},
        {{0, 2}, false, {AudioClipName::EnterRoomWithTreasure}},
        {{0, 2}, true, {}},
        {{0, 1}, false, {}},
    };
    // The rows share one level and their order matters: the monster put into the top left room
    // stays, so the row without it must come first.
    for (const Entry& entry : entries) {
        SCOPED_TRACE(std::to_string(entry.room.x) + ", " + std::to_string(entry.room.y));
        Room& room = RoomAt(entry.room);
        if (entry.withMonster) {
            PutMonster(room);
        }
        const std::size_t before = Played().size();
        // Calls the entry handler directly; the test makes no walk through a door.
        Gameplay().OnPlayerEnteredRoom(room);
        std::vector<AudioClipName> heard(Played().begin() + static_cast<std::ptrdiff_t>(before),
                                         Played().end());
        // Left out of the comparison, so a row pins down the sounds for what lies in the room.
        std::erase(heard, AudioClipName::SixthSenseActivation);
        EXPECT_EQ(heard, entry.heard);
    }
    EXPECT_EQ(Gameplay().CurrentLevel->GetRoomsWithItems(),
              (std::vector<Room*>{&RoomAt({1, 1}), &RoomAt({0, 2})}));
    // The level's own monster and the one put in by the third row.
    EXPECT_EQ(Gameplay().CurrentLevel->GetEnemies().size(), 2u);
}

TEST_F(RoomItems, GetAllItemsListsTheItemThenTheTreasureWhileTheyLieThere) {
    Room& room = Start();
    EXPECT_TRUE(room.GetAllItems().empty());
    // The treasure goes in first, yet the list starts with the item: the order follows the slots,
    // not the placing.
    room.PutTreasure(Data().treasure);
    room.PutItem(ItemTemplates::LANTERN);
    EXPECT_EQ(room.GetAllItems(), (std::vector<BaseItem*>{Definition(ItemIds::LANTERN).get(),
                                                          Definition(ItemIds::TREASURE).get()}));

    Platform::Destroy(room.item->GetObject());
    EXPECT_EQ(room.GetAllItems().size(), 2u) << "a destroyed pickup goes at the end of the frame";
    Frames(1);
    EXPECT_EQ(room.GetAllItems(), (std::vector<BaseItem*>{Definition(ItemIds::TREASURE).get()}));
}

TEST_F(RoomItems, PuttingNoItemForgetsTheItemButLeavesItsObject) {
    Room& centre = RoomAt({1, 1});
    const Platform::Ref<ItemComponent> key = centre.item;

    centre.PutItem(std::nullopt);
    // Gives a destruction time to happen, so that finding the key alive afterwards means
    // something.
    Frames(1);

    EXPECT_FALSE(centre.IsItemHere());
    EXPECT_FALSE(centre.isForcedItem());
    EXPECT_TRUE(key);
}

TEST_F(RoomItems, ATemplateThatIsNoPickupIsRefusedAndLeavesNothing) {
    Room& room = Start();
    // The effect is no pickup at all, while the key below is one but no treasure, so each slot
    // must check for its own kind.
    room.PutItem(ItemTemplates::GLOW_EFFECT);
    room.PutTreasure(ItemTemplates::KEY);
    // Children are counted after a full frame, when a rejected copy marked for destruction would
    // be gone.
    Frames(1);

    EXPECT_FALSE(room.IsItemHere());
    EXPECT_FALSE(room.IsTreasureHere());
    EXPECT_EQ(room.pointItemPosition->ChildCount(), 0u);
    EXPECT_EQ(room.pointTreasurePosition->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                             "Room_0_0: template Effect.Glow is not of the kind this slot holds"));
}

} // namespace
} // namespace ItemsTest
