// Pickups and chests in the rooms: taps count only on the pickup and only in the player's turn; a
// pickup goes only when it was taken; a chest opens with a key or shows its hint once.

#include "ItemsFixture.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemTemplates.h"
#include "platform/render/TextRenderer.h"

#include <ostream>

namespace ItemsTest {
namespace {

// Puts a pickup or a chest into the player's current room, taps it with queued pointer events, and
// checks what became of it, the inventory and the logs. A new object needs one frame before it
// hears taps, and a tap takes two frames, one for the press and one for the release. A taken
// object is destroyed at the end of its frame, so tests that expect this hold a Ref, which turns
// empty, and not a plain reference. The later tests cover the refusals: which hint shows, how
// often it sounds, and when it goes.
const std::string KEY{ItemIds::KEY};

class Pickups : public ItemsFixture {
protected:
    // Works on the room the player is in. The returned reference dangles once the pickup is taken;
    // callers that tap it away keep a Ref instead. The check is an EXPECT because googletest's
    // ASSERT cannot be used in a function that returns a value.
    ItemComponent& PutPickup(std::string_view templateName) {
        Start().PutItem(templateName);
        EXPECT_TRUE(Start().IsItemHere()) << templateName;
        // The copy wakes and starts listening for taps.
        Frames(1);
        return *Start().item;
    }
    TreasureItemComponent& PutChest() {
        Start().PutTreasure(Data().treasure);
        EXPECT_TRUE(Start().IsTreasureHere());
        // The same wait as for a pickup: a chest tapped before this frame would not hear it.
        Frames(1);
        return *Start().treasure;
    }
};

struct TapCase {
    const char* name;
    GameplayState state;
    bool onThePickup;
    bool taken;
};

void PrintTo(const TapCase& row, std::ostream* out) {
    *out << row.name;
}

class PickupTap : public Pickups, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PickupTap, TakesOnlyAPressOnThePickupDuringThePlayersTurn) {
    const TapCase& row = GetParam();
    // Tests false as soon as the pickup is destroyed, which is how the test sees that it was
    // taken.
    const Platform::Ref<ItemComponent> key = PutPickup(ItemTemplates::KEY);
    Gameplay().ChangeState(row.state);
    // If the state had not taken hold, the rows that expect a refusal would no longer test the
    // state they name.
    ASSERT_EQ(Gameplay().CurrentState(), row.state);

    if (row.onThePickup) {
        Tap(key->GetObject());
    } else {
        // Moves the press 1.5 world units sideways and leaves all else as in a tap on the pickup,
        // so the position alone makes the difference.
        TapWorld(key->GetObject().Position() + Platform::Vector3(1.5f, 0));
    }

    EXPECT_EQ(!key, row.taken);
    EXPECT_EQ(Inventory().HasItem(ItemIds::KEY), row.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Pickups, PickupTap,
    ::testing::Values(TapCase{"OnItInThePlayersTurn", GameplayState::PlayerTurn, true, true},
                      TapCase{"BesideIt", GameplayState::PlayerTurn, false, false},
                      TapCase{"InTheMapView", GameplayState::MapView, true, false},
                      TapCase{"AfterTheGameIsOver", GameplayState::GameOver, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pickups, AKeyTakenIsReportedWithTheStarsAndKeysAndGoesWithItsSound) {
    // One key carried and one star give the report different numbers, stars 1 and keys 1 + 1 = 2,
    // so mixed-up values would show. The logs are measured after this, since carrying sends events
    // too.
    Carry({{KEY, 1}}, 2);
    Gameplay().AddStar();
    const Platform::Ref<ItemComponent> key = PutPickup(ItemTemplates::KEY);
    const std::size_t sentBefore = Sent().size();
    const std::size_t playedBefore = Played().size();

    EXPECT_TRUE(Start().itemIcon->ActiveSelf());

    Tap(key->GetObject());

    EXPECT_FALSE(key);
    EXPECT_FALSE(Start().IsItemHere());
    EXPECT_FALSE(Start().itemIcon->ActiveSelf()) << "the map icon goes with the pickup";
    EXPECT_TRUE(WasPlayed(AudioClipName::TakeKey, playedBefore));
    EXPECT_EQ(
        SentNamed("ev_key_collected", sentBefore),
        (std::vector<AnalyticsManager::Params>{{{"level", LevelName()}, {"stars", "1"}, {"keys", "2"}}}));
}

TEST_F(Pickups, ARefusedPickupStaysAndPlaysNothing) {
    // Three keys are a full stack, while size 2 still has room for a second kind, so the refusal
    // comes from the stack and not from the number of kinds.
    Carry({{KEY, 3}}, 2);
    const Platform::Ref<ItemComponent> key = PutPickup(ItemTemplates::KEY);
    const std::size_t playedBefore = Played().size();

    Tap(key->GetObject());

    EXPECT_TRUE(key);
    EXPECT_EQ(Inventory().GetStackOfItem(ItemIds::KEY), 3);
    // Compares the length of the whole log, so no sound of any kind may come with a refusal.
    EXPECT_EQ(Played().size(), playedBefore);
}

TEST_F(Pickups, AHeartAtFullHealthStaysAndSaysSoSilentlyAndIsReportedAndSaved) {
    const Platform::Ref<ItemComponent> heart = PutPickup(ItemTemplates::HEART);
    ASSERT_TRUE(heart->hint);
    EXPECT_FALSE(heart->hint->ActiveSelf());
    const std::size_t playedBefore = Played().size();
    const std::size_t sentBefore = Sent().size();
    const int savesBefore = Saves();

    Tap(heart->GetObject());
    // One more frame, so that a late second save would be counted below.
    Frames(1);

    EXPECT_TRUE(heart);
    EXPECT_TRUE(heart->hint->ActiveSelf());
    EXPECT_EQ(heart->hint->GetComponent<Platform::TextRenderer>()->text,
              "You are unhurt. Keep it for later.");
    EXPECT_EQ(Played().size(), playedBefore);
    EXPECT_EQ(SentNamed("ev_item_used", sentBefore).size(), 1u);
    // Exactly one, from the use itself. The pickup stays, so the further save that follows a
    // vanished pickup must not come.
    EXPECT_EQ(Saves(), savesBefore + 1);
}

TEST_F(Pickups, ATakenHeartIsSavedAgainOnceItsPickupIsGone) {
    // Below full health the heart is accepted: 1 becomes 2.
    Health().health = 1;
    const Platform::Ref<ItemComponent> heart = PutPickup(ItemTemplates::HEART);
    // Copied now, because the heart no longer exists when the finger goes up at the same point.
    const Platform::Vector3 at = heart->GetObject().Position();
    const int savesBefore = Saves();

    // The frame of the press: the use saves while the heart still lies in its room, and the heart is
    // gone when the frame ends.
    Finger(Platform::RawInputEvent::Kind::PointerDown, at);
    EXPECT_EQ(Health().Health(), 2);
    EXPECT_FALSE(heart);
    EXPECT_EQ(Saves(), savesBefore + 1);

    Finger(Platform::RawInputEvent::Kind::PointerUp, at);
    // The first save was made with the heart still in its room; this one, a frame later, can
    // record the room without it.
    EXPECT_EQ(Saves(), savesBefore + 2);
}

TEST_F(Pickups, ALockedChestShowsItsHintOnceAndStaysLocked) {
    TreasureItemComponent& chest = PutChest();
    ASSERT_TRUE(chest.lockedText);
    EXPECT_FALSE(chest.lockedText->ActiveSelf());
    const std::size_t playedBefore = Played().size();

    Tap(chest.GetObject());
    Tap(chest.GetObject());
    Frames(1);

    // Stops the test here if the chest was opened after all, since `chest` would then refer to a
    // destroyed object.
    ASSERT_TRUE(Start().IsTreasureHere());
    EXPECT_TRUE(chest.IsLocked());
    EXPECT_TRUE(chest.lockedText->ActiveSelf());
    EXPECT_EQ(chest.lockedText->GetComponent<Platform::TextRenderer>()->text, "Locked. A key would open it.");
    // Everything played since the setup, compared as a whole: two taps must give one sound, so the
    // second tap adds nothing while the hint is showing.
    EXPECT_EQ(std::vector<AudioClipName>(Played().begin() + static_cast<std::ptrdiff_t>(playedBefore),
                                         Played().end()),
              std::vector<AudioClipName>{AudioClipName::NoTreasureKey});
    EXPECT_EQ(Gameplay().NumberOfStars(), 0);
}

// A pickup that said why it took nothing: the locked chest, and the heart at full health.
struct HintCase {
    const char* name;
    bool chest;
};

void PrintTo(const HintCase& row, std::ostream* out) {
    *out << row.name;
}

class HintOnLeaving : public Pickups, public ::testing::WithParamInterface<HintCase> {
protected:
    // Raises the door's press event directly, then steps frames until the player may act again, at
    // most 200 so that a stuck move cannot hang the test. The loop relies on the press itself
    // suspending the player's right to act; if it did not, no frame would run and the last check
    // would fail. `from` is bound to the room itself and still means the old room after
    // CurrentRoom changes.
    void Walk(Vector2 direction) {
        Room& from = *Gameplay().CurrentRoom;
        Door::onPressed(*from.GetDoorPointAtDirection(direction)->GetComponent<Door>());
        for (int frame = 0; frame < 200 && !Gameplay().PlayerMayAct(); ++frame) {
            Frames(1);
        }
        EXPECT_NE(Gameplay().CurrentRoom.Get(), &from);
    }
};

TEST_P(HintOnLeaving, GoesWhenThePlayerLeavesAndShowsAgainOnTheNextVisit) {
    // Both rows go on through the same base reference. The references stay valid because neither
    // tap takes anything: no key is carried, and health is full.
    TreasureItemComponent* chest = GetParam().chest ? &PutChest() : nullptr;
    ItemComponent& pickup = chest ? *chest : PutPickup(ItemTemplates::HEART);
    Platform::Object& hint = chest ? *chest->lockedText : *pickup.hint;
    Tap(pickup.GetObject());
    ASSERT_TRUE(hint.ActiveSelf());

    // Up from the start room and back down again, so the second tap meets the same object and not
    // a new copy.
    Walk({0, 1});
    EXPECT_FALSE(hint.ActiveSelf());
    Walk({0, -1});
    const std::size_t playedBefore = Played().size();
    Tap(pickup.GetObject());

    EXPECT_TRUE(hint.ActiveSelf());
    // The locked chest sounds again on the new visit, while the heart shows its hint without that
    // sound in both rows' shared steps.
    EXPECT_EQ(WasPlayed(AudioClipName::NoTreasureKey, playedBefore), GetParam().chest);
}

INSTANTIATE_TEST_SUITE_P(Pickups, HintOnLeaving,
                         ::testing::Values(HintCase{"TheLockedChest", true},
                                           HintCase{"TheHeartAtFullHealth", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pickups, AChestOpensWithOneKeyForAStarAndIsGoneAtTheEndOfTheFrame) {
    Carry({{KEY, 2}}, 2);
    TreasureItemComponent& chest = PutChest();
    // `chest` dangles after the tap; this Ref can still be asked whether the chest is gone.
    const Platform::Ref<TreasureItemComponent> opened = chest;
    int treasureAnnounced = 0;
    GameEventsManager::Instance()->OnTreasureCollected.Add([&] { ++treasureAnnounced; });
    const std::size_t sentBefore = Sent().size();

    Tap(chest.GetObject());

    EXPECT_FALSE(opened);
    EXPECT_FALSE(Start().IsTreasureHere());
    // Of the two keys one is left, so opening costs a single key and not the stack.
    EXPECT_EQ(Inventory().GetStackOfItem(ItemIds::KEY), 1);
    EXPECT_EQ(Gameplay().NumberOfStars(), 1);
    EXPECT_EQ(treasureAnnounced, 1);
    // The key is used first, then the treasure: a star, then the treasure's own report.
    const auto names = SentNames(sentBefore);
    EXPECT_EQ(names, (std::vector<std::string>{"ev_item_used", "ev_treasure_collected", "ev_item_used"}));
    const auto used = SentNamed("ev_item_used", sentBefore);
    ASSERT_EQ(used.size(), 2u);
    // The item is the last pair of an "ev_item_used" report, hence back().
    EXPECT_EQ(used[0].back().second, "Item.Key");
    EXPECT_EQ(used[1].back().second, "Item.Treasure");
}

} // namespace
} // namespace ItemsTest
