/*
 * Checks lookups through the object tree, by component type and by path, and the world positions
 * that the tree produces. The lookup tests build small hierarchies and compare addresses, so a
 * namesake or a second component of the right type does not pass for the expected one. Inactive
 * branches are left out unless the call passes true. The parameterized part sets up three nested
 * objects and checks position in both directions, local to world and back.
 */
#include "EngineTest.h"
#include "platform/core/Object.h"

#include <string>

namespace {

using Platform::Component;
using Platform::CreateObject;
using Platform::Object;
using Platform::Vector3;

class Monster : public Component {};
class Ghoul : public Monster {};
class Chest : public Component {};

using FindTest = CoreTest::EngineTest;

TEST_F(FindTest, FindObjectOfTypeHonoursSubclassesAndSkipsInactiveObjectsUnlessAsked) {
    Object& crypt = CreateObject("Crypt");
    crypt.SetActive(false);
    // Sleeping is not switched off itself; it counts as inactive because its parent is.
    Ghoul& sleeping = CreateObject("Sleeping", &crypt).AddComponent<Ghoul>();
    EXPECT_EQ(engine.FindObjectOfType<Monster>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Monster>(true), &sleeping);

    Ghoul& roaming = CreateObject("Roaming").AddComponent<Ghoul>();
    EXPECT_EQ(engine.FindObjectOfType<Monster>(), &roaming);
    EXPECT_EQ(engine.FindObjectsOfType<Monster>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Monster>(true).size(), 2u);
    EXPECT_EQ(engine.FindObjectOfType<Chest>(true), nullptr);
}

TEST_F(FindTest, GetComponentInChildrenGoesDepthFirstAndSkipsInactiveBranchesUnlessAsked) {
    Object& room = CreateObject("Room");
    Object& alcove = CreateObject("Alcove", &room);
    alcove.SetActive(false);
    Chest& hidden = CreateObject("Niche", &alcove).AddComponent<Chest>();
    Object& hall = CreateObject("Hall", &room);
    Chest& open = CreateObject("Corner", &hall).AddComponent<Chest>();
    // The niche comes first in the tree but lies under the inactive alcove, so the plain search
    // goes on to the corner. Passing true makes the niche the first hit.
    EXPECT_EQ(room.GetComponentInChildren<Chest>(), &open);
    EXPECT_EQ(room.GetComponentInChildren<Chest>(true), &hidden);
    EXPECT_EQ(room.GetComponentsInChildren<Chest>(true).size(), 2u);

    Chest& own = room.AddComponent<Chest>();
    EXPECT_EQ(room.GetComponentInChildren<Chest>(), &own) << "the object itself comes first";
}

TEST_F(FindTest, GetComponentInParentLooksAtTheObjectThenUpwards) {
    Object& level = CreateObject("Level");
    Monster& boss = level.AddComponent<Ghoul>();
    Object& room = CreateObject("Room", &level);
    Object& door = CreateObject("Door", &room);
    EXPECT_EQ(door.GetComponentInParent<Monster>(), &boss);
    // Room lies between door and level, so its component now hides the boss: the nearest match on
    // the way up wins.
    Monster& guard = room.AddComponent<Monster>();
    EXPECT_EQ(door.GetComponentInParent<Monster>(), &guard);
    EXPECT_EQ(door.GetComponentInParent<Chest>(), nullptr);
}

TEST_F(FindTest, PathsNameChildrenBelowAnObjectOrAnywhereForTheFirstSegment) {
    Object& level = CreateObject("Level");
    Object& room = CreateObject("Room_0_0", &level);
    Object& doors = CreateObject("Doors", &room);
    Object& up = CreateObject("Door.Up", &doors);
    // Doors/Door.Up and Door.Up both sit under the room, so a lookup that skipped or ignored a
    // path segment would return the wrong one.
    Object& roomDoor = CreateObject("Door.Up", &room); // a namesake one level higher

    EXPECT_EQ(level.Find("Room_0_0/Doors/Door.Up"), &up);
    EXPECT_EQ(level.Find("Room_0_0/Door.Down"), nullptr);
    EXPECT_EQ(up.Path(), "Level/Room_0_0/Doors/Door.Up");
    EXPECT_EQ(engine.FindObjectByPath("Room_0_0/Doors/Door.Up"), &up);
    // The first segment may match at any depth, but the ones after it name direct children. That
    // is why this yields the room's own door and not the one below Doors.
    EXPECT_EQ(engine.FindObjectByPath("Room_0_0/Door.Up"), &roomDoor);
    EXPECT_EQ(engine.FindObjectByPath("Doors/Door.Up"), &up);
    EXPECT_EQ(engine.FindObjectByPath("Room_0_0"), &room);
    EXPECT_EQ(engine.FindObjectByPath("Room_0_0/Nothing"), nullptr);

    // Switching off the middle object is enough to hide the door from a plain lookup, although the
    // door's own flag is untouched.
    doors.SetActive(false);
    EXPECT_EQ(engine.FindObjectByPath("Room_0_0/Doors/Door.Up"), nullptr);
    EXPECT_EQ(engine.FindObjectByPath("Room_0_0/Doors/Door.Up", true), &up);
}

TEST_F(FindTest, AnInactiveMatchDoesNotHideAnActiveOneFurtherOn) {
    Object& first = CreateObject("Room_0_0");
    CreateObject("Door.Up", &first).SetActive(false);
    // A second room of the same name, under another root. The search meets the first room, finds
    // its door inactive, and has to go back and try this one.
    Object& second = CreateObject("Room_0_0", &CreateObject("Annex"));
    Object& door = CreateObject("Door.Up", &second);
    EXPECT_EQ(engine.FindObjectByPath("Room_0_0/Door.Up"), &door);
}

// Compares with a small tolerance, because rotations in floating point do not give exact zeros and
// ones.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A child transform under a parent transform, and where the child's point ends up in the world.
struct TransformCase {
    const char* name;
    Platform::Transform parent;
    Platform::Transform child;
    // A position in the child's space; grandchildWorld is the same point after the child's and
    // then the parent's transform.
    Vector3 grandchildLocal;
    Vector3 grandchildWorld;
};

class WorldPosition : public CoreTest::EngineTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(WorldPosition, ComposesTranslationRotationAndScaleOfEveryAncestor) {
    Object& parent = CreateObject("Parent");
    parent.transform = GetParam().parent;
    Object& child = CreateObject("Child", &parent);
    child.transform = GetParam().child;
    Object& grandchild = CreateObject("Grandchild", &child);
    grandchild.transform.localPosition = GetParam().grandchildLocal;
    ExpectNear(grandchild.Position(), GetParam().grandchildWorld);

    // Setting the world position back lands on the same local position.
    grandchild.transform.localPosition = {};
    // The local position has just been zeroed, so the check below can pass only if SetPosition
    // computed it anew.
    grandchild.SetPosition(GetParam().grandchildWorld);
    ExpectNear(grandchild.transform.localPosition, GetParam().grandchildLocal);
}

// The transforms list position, scale and turn in degrees, applied as scale, turn, then move. For
// the quarter turns, (1, 1) is scaled to (3, 1), turned to (-1, 3) and moved to (0, 3) by the
// child; the parent doubles it to (0, 6), turns it to (-6, 0) and moves it to (4, 0). For the
// stretched parent, (1, 0) turns to (0, 1), moves to (1, 1), stretches to (2, 1) and ends at (7,
// 6).
INSTANTIATE_TEST_SUITE_P(
    Hierarchies, WorldPosition,
    ::testing::Values(
        TransformCase{
            "Translations", {{1, 2, 3}, {1, 1, 1}, 0}, {{10, 0, 0}, {1, 1, 1}, 0}, {0, 5, 0}, {11, 7, 3}},
        // Parent at (10, 0), turned a quarter and doubled; child one unit along it, turned a quarter more and
        // tripled along its own x.
        TransformCase{"UniformScaleAndQuarterTurns",
                      {{10, 0, 0}, {2, 2, 1}, 90},
                      {{1, 0, 0}, {3, 1, 1}, 90},
                      {1, 1, 0},
                      {4, 0, 0}},
        // A mirrored parent (a character facing left) holding a turned child: the child's own x axis points
        // along the parent's y, which the mirror leaves alone.
        TransformCase{"TurnedChildOfAMirroredParent",
                      {{0, 0, 0}, {-1, 1, 1}, 0},
                      {{0, 0, 0}, {1, 1, 1}, 90},
                      {1, 0, 0},
                      {0, 1, 0}},
        TransformCase{"TurnedChildOfAStretchedParent",
                      {{5, 5, 0}, {2, 1, 1}, 0},
                      {{1, 0, 0}, {1, 1, 1}, 90},
                      {1, 0, 0},
                      {7, 6, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
