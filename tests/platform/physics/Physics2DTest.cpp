/*
 * Tests which collider a point query returns when several overlap: the highest sorting order wins,
 * and a tie goes to the object later in the hierarchy. The fixture lays out separate spots on one
 * large floor, so each point in the table exercises one rule and falls back to the floor when the
 * candidate there doesn't count. Creation order in the fixture is part of the test, since it
 * decides the ties. The last test starts from an engine of its own and follows one spot through
 * activation, enabling and destruction.
 */
#include "platform/physics/Physics2D.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Platform::Vector2;

// One room of colliders over a floor that covers everything, each spot testing one part of the rule.
class PhysicsOverlapPoint : public ::testing::Test {
protected:
    PhysicsOverlapPoint() {
        // Centred on the origin, the floor reaches 10 units each way, so it lies under each
        // queried point except (50, 50).
        Box("Floor", {0, 0}, 0).size = {20, 20};
        Box("Door", {0, 0}, 5);
        // The parent is created while the arguments are evaluated, after the door, so the mat sits
        // under a later root and wins the tie at order 5.
        Box("Mat", {0, 0}, 5, /*withSprite*/ true, &Platform::CreateObject("Doorway"));

        // Ties at order 0 go to the later object in depth-first order: the rug after the room's
        // contents. The room's own sprite order must not leak to its child's collider.
        Platform::Object& room = Platform::CreateObject("Room");
        room.AddComponent<Platform::SpriteRenderer>().sortingOrder = 9;
        // Without a sprite the order argument is unused. The collider has to report 0 by itself;
        // taking the room's 9 would make the chest beat the rug.
        Box("Chest", {3, 0}, 0, false, &room);
        Box("Rug", {3, 0}, 0);

        Box("Shadow", {-3, -3}, -1);
        // Order 99 would win this spot if the inactive object still counted, and the same holds
        // for the disabled wall.
        Box("Ghost", {-3, 0}, 99).GetObject().SetActive(false);
        Box("Wall", {-3, 3}, 99).SetEnabled(false);

        // The orb comes first but has the higher order, so it wins where both shapes are hit. At
        // (3.45, 3.45) the point is about 0.64 from the centre, beyond the circle's 0.5 but within
        // the box's half size.
        Circle("Orb", {3, 3}, 2);
        Box("Crate", {3, 3}, 1);

        engine.Scenes().Register("Upper", [](Platform::Scene& scene) {
            Platform::Object& banner = scene.CreateObject("Banner");
            banner.transform.localPosition = {6, 0};
            banner.AddComponent<Platform::BoxCollider2D>();
        });
        // The pillar is created before the scene holding the banner is loaded. Both have order 0,
        // so only the order of the scenes can decide between them.
        Box("Pillar", {6, 0}, 0);
        engine.Scenes().Load("Upper");
    }

    // Returns the collider so that the caller can resize or disable it, or reach its object, in
    // the same statement.
    Platform::BoxCollider2D& Box(const std::string& name, Vector2 at, int order, bool withSprite = true,
                                 Platform::Object* parent = nullptr) {
        Platform::Object& object = Place(name, at, order, withSprite, parent);
        return object.AddComponent<Platform::BoxCollider2D>();
    }
    Platform::CircleCollider2D& Circle(const std::string& name, Vector2 at, int order) {
        return Place(name, at, order, true, nullptr).AddComponent<Platform::CircleCollider2D>();
    }
    Platform::Object& Place(const std::string& name, Vector2 at, int order, bool withSprite,
                            Platform::Object* parent) {
        Platform::Object& object = Platform::CreateObject(name, parent);
        object.transform.localPosition = Platform::Vector3(at);
        if (withSprite) {
            object.AddComponent<Platform::SpriteRenderer>().sortingOrder = order;
        }
        return object;
    }

    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
};

TEST_F(PhysicsOverlapPoint, PicksTheHighestOrderThenTheLaterObject) {
    struct Case {
        std::string why;
        Vector2 point;
        std::string hit; // empty: nothing
    };
    const Case cases[] = {
        {"equal high orders: the later object, nested under another root", {0, 0}, "Mat"},
        {"equal orders: depth first puts the rug after the room's child", {3, 0}, "Rug"},
        {"a lower order loses to an earlier object", {-3, -3}, "Floor"},
        {"an inactive object is never hit", {-3, 0}, "Floor"},
        {"a disabled collider is never hit", {-3, 3}, "Floor"},
        {"both hit on the circle's edge: the higher order", {3.5f, 3}, "Orb"},
        {"only the box reaches into its corner", {3.45f, 3.45f}, "Crate"},
        {"a later scene comes later in hierarchy order", {6, 0}, "Banner"},
        {"only the floor", {8, -8}, "Floor"},
        {"nothing out there", {50, 50}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Platform::Collider2D* collider = Platform::Physics2D::OverlapPoint(c.point);
        // A null result becomes an empty name, so a miss can sit in the same table as the hits.
        EXPECT_EQ(collider ? collider->GetObject().Name() : "", c.hit);
    }
}

TEST_F(PhysicsOverlapPoint, ACollidersOrderIsItsOwnSpritesOrZero) {
    // The lookup asks for the base type and finds the box collider the fixture added.
    EXPECT_EQ(engine.FindObject("Door")->GetComponent<Platform::Collider2D>()->SortingOrder(), 5);
    EXPECT_EQ(engine.FindObject("Chest")->GetComponent<Platform::Collider2D>()->SortingOrder(), 0);
    EXPECT_EQ(engine.FindObject("Banner")->GetComponent<Platform::Collider2D>()->SortingOrder(), 0);
}

} // namespace

namespace {

// The query reads the engine's registry of enabled colliders: it must follow every way a collider
// comes and goes, and keep the hierarchy's tie rule whatever order they were enabled in.
TEST(PhysicsRegistry, FollowsActivationEnablingAndDestructionAndKeepsHierarchyOrderForTies) {
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
    Platform::Object& room = Platform::CreateObject("Room");
    Platform::Object& first = Platform::CreateObject("First", &room);
    Platform::Object& second = Platform::CreateObject("Second", &room);
    auto& firstBox = first.AddComponent<Platform::BoxCollider2D>();
    second.AddComponent<Platform::BoxCollider2D>();
    // Asks afresh on each call and returns the name by value, so one check can follow each change
    // below.
    const auto hit = [] {
        const Platform::Collider2D* collider = Platform::Physics2D::OverlapPoint({0, 0});
        return collider ? collider->GetObject().Name() : std::string();
    };
    // Neither object has a sprite, so both have order 0 and the later sibling wins.
    ASSERT_EQ(hit(), "Second");

    room.SetActive(false);
    EXPECT_EQ(hit(), "") << "a collider under an inactive parent was hit";
    room.SetActive(true);
    EXPECT_EQ(hit(), "Second");

    second.SetActive(false);
    EXPECT_EQ(hit(), "First");
    second.SetActive(true);
    // Switching the first box off and on makes it the most recently enabled one, while its place
    // in the hierarchy stays the same.
    firstBox.SetEnabled(false);
    firstBox.SetEnabled(true);
    EXPECT_EQ(hit(), "Second") << "the collider enabled last won a tie that hierarchy order decides";

    Platform::Destroy(second);
    // A frame is run between the destroy request and the query; the result before that frame is
    // not tested.
    engine.Step();
    EXPECT_EQ(hit(), "First");

    Platform::Object& late = Platform::CreateObject("Late");
    // Deactivated before the collider is added, so the component starts out under an inactive
    // object. Once active it wins the tie, as its root comes after the room.
    late.SetActive(false);
    late.AddComponent<Platform::BoxCollider2D>();
    EXPECT_EQ(hit(), "First") << "a collider that never woke was hit";
    late.SetActive(true);
    EXPECT_EQ(hit(), "Late");
}

} // namespace
