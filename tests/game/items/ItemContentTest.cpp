// The items' content: the definitions file and its refusals, and the pickup templates every level and
// the game rely on.

#include "ItemsFixture.h"
#include "game/items/ItemDatabase.h"
#include "game/items/ItemHeart.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemKey.h"
#include "game/items/ItemLantern.h"
#include "game/items/ItemSword.h"
#include "game/items/ItemTeleport.h"
#include "game/items/ItemTemplates.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/LevelTemplate.h"
#include "platform/render/SpriteRenderer.h"

#include <ostream>

namespace ItemsTest {
namespace {

using Platform::Json;

using ItemContent = ItemsFixture;

TEST_F(ItemContent, EveryPickupTemplateBuildsAPickupNamedAfterItsItemWithArtThatExists) {
    // Gathers the templates from all three places that name them: the ordinary items, the
    // collectible ones and the treasure. One listed twice is simply checked twice.
    std::vector<std::string> templates = Data().items;
    templates.insert(templates.end(), Data().collectibleItems.begin(), Data().collectibleItems.end());
    templates.push_back(Data().treasure);
    for (const std::string& name : templates) {
        Platform::Object* copy = engine.GetTemplates().Copy(name, &Start().GetObject());
        ASSERT_NE(copy, nullptr) << name;
        const ItemComponent* pickup = copy->GetComponent<ItemComponent>();
        ASSERT_NE(pickup, nullptr) << name;
        ASSERT_NE(pickup->Item(), nullptr) << name;
        // The copy carries the item's id as its object name, not the name of the template it was
        // made from.
        EXPECT_EQ(copy->Name(), pickup->Item()->Id()) << name;
        const std::string art = copy->GetComponent<Platform::SpriteRenderer>()->sprite;
        // Sprite names carry neither folder nor extension; the file is looked for as
        // art/<name>.svg in the built content. The icon is checked apart from the sprite, since
        // the two are separate settings.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GLOOMHALL_BUILD_CONTENT_DIR) / "art" /
                                            (art + ".svg")))
            << name << " draws " << art;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GLOOMHALL_BUILD_CONTENT_DIR) / "art" /
                                            (pickup->Item()->Icon() + ".svg")))
            << name << " has the icon " << pickup->Item()->Icon();
    }
    // The treasure needs its own component on top of the plain pickup that the loop has checked.
    EXPECT_NE(engine.GetTemplates().Copy(Data().treasure)->GetComponent<TreasureItemComponent>(), nullptr);
    // Checked last, so it covers each copy made above: building a pickup may not log an error even
    // when the result looks right.
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

TEST_F(ItemContent, EveryItemTheCodeAndTheLevelsNameHasAPickup) {
    // Starts with the ids the code itself uses; the loop then adds what each shipped level names.
    // Repeats do no harm, as they only repeat a lookup.
    std::vector<std::string> named{std::string(ItemIds::KEY),     std::string(ItemIds::SWORD),
                                   std::string(ItemIds::LANTERN), std::string(ItemIds::TELEPORT),
                                   std::string(ItemIds::HEART),   std::string(ItemIds::TREASURE)};
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(GLOOMHALL_BUILD_CONTENT_DIR) / "levels")) {
        // A level is loaded by its file name without folder or extension, so each file in the
        // folder has to be a readable level.
        const auto level = LevelTemplate::Load(file.path().stem().string());
        ASSERT_TRUE(level) << file.path();
        named.insert(named.end(), level->itemsToSpawn.begin(), level->itemsToSpawn.end());
        for (const RoomTemplate& room : level->rooms) {
            // A room's item counts only when the room forces one; otherwise the field is not
            // looked at.
            if (room.ForceItemHere()) {
                named.push_back(room.itemToPlace);
            }
        }
    }
    for (const std::string& id : named) {
        EXPECT_TRUE(ItemTemplates::FindTemplateOfItem(Data(), Data().items, id)) << id;
    }
    // Only the tools are ever given back to a room.
    for (const std::string_view tool : {ItemIds::SWORD, ItemIds::LANTERN, ItemIds::TELEPORT}) {
        EXPECT_TRUE(ItemTemplates::FindTemplateOfItem(Data(), Data().collectibleItems, tool)) << tool;
    }
    EXPECT_GE(ThePlayer().Inventory()->inventorySize, 2) << "a key and a tool must fit together";
}

// The HUD has a key slot and a tool slot: as shipped, carrying both never stops the player taking one
// more key or trading the tool for another.
TEST_F(ItemContent, AKeyAndAToolCarriedLeaveRoomForMoreKeysAndAToolSwap) {
    PlayerInventoryComponent& inventory = *ThePlayer().Inventory();
    // These two calls only set the scene, so they must succeed before the next two can prove
    // anything.
    ASSERT_TRUE(inventory.AddItem(ItemIds::KEY, 1));
    ASSERT_TRUE(inventory.AddItem(ItemIds::SWORD, 1));

    EXPECT_TRUE(inventory.AddItem(ItemIds::KEY, 1));
    EXPECT_TRUE(inventory.AddItem(ItemIds::LANTERN, 1));

    // The second key joined the first, 1 + 1 = 2, and needed no slot of its own. The lantern took
    // the crossbow's slot, so the old tool has to be gone.
    EXPECT_EQ(inventory.GetStackOfItem(ItemIds::KEY), 2);
    EXPECT_TRUE(inventory.HasItem(ItemIds::LANTERN));
    EXPECT_FALSE(inventory.HasItem(ItemIds::SWORD));
}

// One row of the table: the test's name, the JSON object to put under "Tested", and the outcome.
struct DefinitionCase {
    const char* name;
    const char* json;
    // The problem logged; empty when the definition is read.
    const char* problem;
};

// GoogleTest finds this function through the row's namespace, so it has to stay beside the struct.
// Without it a failure would print the row as raw bytes.
void PrintTo(const DefinitionCase& row, std::ostream* out) {
    *out << row.name;
}

// The capture is a member, so it is listening before the test body reads the definition.
class ItemDefinition : public ::testing::TestWithParam<DefinitionCase> {
protected:
    Platform::LogCapture log;
};

TEST_P(ItemDefinition, IsReadOrRefusedAloneWithTheFieldNamed) {
    const DefinitionCase& row = GetParam();
    // The row is put beside a sound definition, which shows that the fault stays with the row and
    // gives the duplicate id something to clash with. "Spare" comes first both in the text and in
    // the alphabet, so the clash is blamed on "Tested".
    const Json json = Json::parse(
        std::string(R"({"Spare": {"id": "Item.Spare", "class": "ItemKey"}, "Tested": )") + row.json + "}");

    const ItemDatabase database = ItemDatabase::Read(json, "items");

    ASSERT_NE(database.FindByAssetName("Spare"), nullptr) << "a broken definition refuses only itself";
    // A row with an empty problem is one that must be read, and then without logging an error. Any
    // other row must be missing from the database and have its problem logged.
    if (*row.problem) {
        EXPECT_EQ(database.FindByAssetName("Tested"), nullptr);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, row.problem)) << row.problem;
    } else {
        EXPECT_NE(database.FindByAssetName("Tested"), nullptr);
        EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
    }
}

// Each refused row breaks a single rule, so the logged problem can only come from that field. The
// row's name becomes the end of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Content, ItemDefinition,
    ::testing::Values(
        DefinitionCase{
            "Complete",
            R"({"id": "Item.Heart", "class": "ItemHeart", "healPoints": 2, "soundToPlay": "Heal"})", ""},
        DefinitionCase{"UnknownClass", R"({"id": "Item.Anvil", "class": "ItemAnvil"})",
                       "items: Tested.class: unknown item class 'ItemAnvil'"},
        DefinitionCase{"NoId", R"({"class": "ItemKey"})", "items: Tested.id: missing"},
        DefinitionCase{"TheSameIdTwice", R"({"id": "Item.Spare", "class": "ItemKey"})",
                       "items: Tested.id: another definition already has the id Item.Spare"},
        DefinitionCase{"NoStack", R"({"id": "Item.Key", "class": "ItemKey", "maxStack": 0})",
                       "items: Tested.maxStack: expected 1 or more"},
        DefinitionCase{"UnknownClip", R"({"id": "Item.Key", "class": "ItemKey", "soundToPlay": "Ding"})",
                       "items: Tested.soundToPlay: unknown clip name 'Ding'"},
        DefinitionCase{"HealPointsAsText",
                       R"({"id": "Item.Heart", "class": "ItemHeart", "healPoints": "two"})",
                       "items: Tested.healPoints: expected a whole number"},
        // Healing adds to the hit points, so it must stay far from the int limits, and never take any.
        DefinitionCase{"HealPointsAtTheIntLimit",
                       R"({"id": "Item.Heart", "class": "ItemHeart", "healPoints": 2147483647})",
                       "items: Tested.healPoints: expected 0 to 9999, got 2147483647"},
        DefinitionCase{"NegativeHealPoints",
                       R"({"id": "Item.Heart", "class": "ItemHeart", "healPoints": -1})",
                       "items: Tested.healPoints: expected 0 to 9999, got -1"},
        DefinitionCase{"StackAtTheIntLimitBelow",
                       R"({"id": "Item.Key", "class": "ItemKey", "maxStack": -2147483648})",
                       "items: Tested.maxStack: expected 1 or more, got -2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemDefinitions, TheShippedFileGivesEachKindItsClassAndTuning) {
    // These tests have no fixture to prepare the content, so the root is set before Load reads
    // from it. The capture also starts before the load, to catch what the reading logs.
    Platform::Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR);
    Platform::LogCapture log;
    const ItemDatabase database = ItemDatabase::Load();
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Warning), 0u);
    // The cast gives null both for a missing id and for an item of another class, so the check
    // below covers the two.
    const auto key = std::dynamic_pointer_cast<ItemKey>(database.FindById(ItemIds::KEY));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->MaxStack(), 3);
    // The id and the asset name are different keys: the item the code knows as the sword is
    // defined under the name Crossbow. A lookup has to use the one that fits its method.
    EXPECT_EQ(database.FindById(ItemIds::SWORD)->AssetName(), "Crossbow");
}

// How many of a kind the inventory takes: three keys, one of each tool, by the class itself and in the
// shipped definitions.
TEST(ItemDefinitions, AKeyStacksToThreeAndEachToolToOne) {
    Platform::Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR);
    const ItemDatabase database = ItemDatabase::Load();
    // Items made directly, with no definition read into them, so these are the limits the classes
    // set themselves.
    const std::pair<std::shared_ptr<IStackable>, int> classes[] = {{std::make_shared<ItemKey>(), 3},
                                                                   {std::make_shared<ItemSword>(), 1},
                                                                   {std::make_shared<ItemLantern>(), 1},
                                                                   {std::make_shared<ItemTeleport>(), 1}};
    for (const auto& [item, maxStack] : classes) {
        // The cast goes sideways from the stacking interface to the item, just to name it in the
        // message. The message is built only when the check fails.
        EXPECT_EQ(item->MaxStack(), maxStack) << dynamic_cast<BaseItem&>(*item).Id();
    }
    const std::pair<const char*, int> shipped[] = {
        {"Item.Key", 3}, {"Item.Sword", 1}, {"Item.Lantern", 1}, {"Item.Teleport", 1}};
    for (const auto& [id, maxStack] : shipped) {
        // The plain pointer does not keep the item alive; the database above has to outlive its
        // use.
        const auto* stackable = dynamic_cast<const IStackable*>(database.FindById(id).get());
        ASSERT_NE(stackable, nullptr) << id;
        EXPECT_EQ(stackable->MaxStack(), maxStack) << id;
    }
}

// Without content: a heart heals one hit point, and the inventory holds one kind of item.
TEST(ItemDefinitions, AHeartHealsOneAndTheInventoryHoldsOneKindUnlessContentSaysMore) {
    // Both objects are made bare, so these are the defaults of the code. The inventory's default
    // of 1 is below the 2 that the shipped player needs, so the larger size has to come from
    // content.
    EXPECT_EQ(ItemHeart().healPoints, 1);
    EXPECT_EQ(PlayerInventoryComponent().inventorySize, 1);
}

} // namespace
} // namespace ItemsTest
