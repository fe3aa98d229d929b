/*
 * Checks box and circle colliders against hand-worked points and bounds. Each table row becomes a
 * live object with one collider, is asked a single question and is destroyed before the next row.
 * The expected numbers rest on the default collider sizes, which no row changes. A separate case
 * nests a box under a scaled parent to show that hits and bounds are worked out in world space.
 */
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Platform::Vector2;
using Platform::Vector3;

enum class Shape { Box, Circle };

// A row names only what it changes: fields left out of a designated initialiser keep these
// defaults, an unturned, unscaled object at the origin.
struct Placed {
    Vector3 position{};
    float rotation = 0;
    Vector3 scale{1, 1, 1};
    Vector2 offset{};
};

// Points are in world space. For the box turned 45 degrees, (0.65, 0) turns back to about (0.46,
// -0.46), within the half size of 0.5, while (0.45, 0.45) lies 0.64 along one of the box's own
// axes and misses. A circle scaled by 2 with offset 1 has its centre at 2 and a radius of 1, so it
// reaches 3 and holds 2.9.
struct HitCase {
    std::string name;
    Shape shape;
    Placed placed;
    Vector2 point;
    bool hit;
};

// Box 1 x 1 and circle of radius 0.5, before scale.
const HitCase HITS[] = {
    {"box corner is inside", Shape::Box, {}, {0.5f, 0.5f}, true},
    {"just past the box edge", Shape::Box, {}, {0.51f, 0}, false},
    {"circle edge is inside", Shape::Circle, {}, {0.5f, 0}, true},
    {"box corner region is outside the circle", Shape::Circle, {}, {0.36f, 0.36f}, false},
    {"the same point is inside the box", Shape::Box, {}, {0.36f, 0.36f}, true},
    {"box follows its position and offset",
     Shape::Box,
     {.position = {1, 0}, .offset = {1, 0}},
     {2.4f, 0},
     true},
    {"box left its old place", Shape::Box, {.position = {1, 0}, .offset = {1, 0}}, {1.4f, 0}, false},
    {"box stretched along x", Shape::Box, {.scale = {2, 1, 1}}, {0.9f, 0}, true},
    {"but not along y", Shape::Box, {.scale = {2, 1, 1}}, {0, 0.9f}, false},
    {"turned box reaches further along x", Shape::Box, {.rotation = 45}, {0.65f, 0}, true},
    {"turned box misses what the upright one holds", Shape::Box, {.rotation = 45}, {0.45f, 0.45f}, false},
    {"offset turns with the object", Shape::Box, {.rotation = 90, .offset = {1, 0}}, {0, 1}, true},
    {"offset is not left unturned", Shape::Box, {.rotation = 90, .offset = {1, 0}}, {1, 0}, false},
    {"mirrored box still holds its inside", Shape::Box, {.scale = {-2, 1, 1}}, {-0.9f, 0}, true},
    {"circle grows with its larger scale", Shape::Circle, {.scale = {1, 3, 1}}, {1.4f, 0}, true},
    {"a flattened circle is still round", Shape::Circle, {.scale = {0, 2, 1}}, {0.9f, 0}, true},
    {"circle offset scales", Shape::Circle, {.scale = {2, 2, 1}, .offset = {1, 0}}, {2.9f, 0}, true},
};

class PhysicsColliders : public ::testing::Test {
protected:
    Platform::Collider2D& Make(Shape shape, const Placed& placed) {
        Platform::Object& object = Platform::CreateObject("Shape");
        object.transform.localPosition = placed.position;
        object.transform.localRotation = placed.rotation;
        object.transform.localScale = placed.scale;
        // The two component types are siblings with no common type of their own, so one arm is
        // cast to the base and the other then converts to match.
        Platform::Collider2D& collider =
            shape == Shape::Box
                ? static_cast<Platform::Collider2D&>(object.AddComponent<Platform::BoxCollider2D>())
                : object.AddComponent<Platform::CircleCollider2D>();
        collider.offset = placed.offset;
        return collider;
    }

    // Declared before the engine, which is given its address: members are destroyed in reverse
    // order, so the backend outlives the engine.
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
};

TEST_F(PhysicsColliders, IsHitHonoursShapePositionScaleAndRotation) {
    for (const HitCase& c : HITS) {
        SCOPED_TRACE(c.name);
        Platform::Collider2D& collider = Make(c.shape, c.placed);
        EXPECT_EQ(collider.IsHit(c.point), c.hit);
        engine.DestroyImmediate(collider.GetObject());
    }
}

TEST_F(PhysicsColliders, ShapesInNestedObjectsUseTheirWorldPlacement) {
    Platform::Object& room = Platform::CreateObject("Room");
    room.transform.localPosition = {5, 0};
    room.transform.localScale = {2, 2, 1};
    Platform::Object& door = Platform::CreateObject("Door", &room);
    door.transform.localPosition = {1, 0}; // world (7, 0), and twice the size
    auto& box = door.AddComponent<Platform::BoxCollider2D>();

    // The half width is 0.5 times the parent's scale of 2, so the box spans 6 to 8 along x.
    EXPECT_TRUE(box.IsHit({7.9f, 0}));
    EXPECT_FALSE(box.IsHit({8.1f, 0}));
    EXPECT_EQ(box.Bounds().min, (Vector2{6, -1}));
    EXPECT_EQ(box.Bounds().max, (Vector2{8, 1}));
}

TEST_F(PhysicsColliders, BoundsEncloseTheShape) {
    struct Case {
        std::string name;
        Shape shape;
        Placed placed;
        Vector2 min;
        Vector2 max;
    };
    const float reach = 0.70710678f; // half the diagonal of a unit square
    // Offsets are scaled with the object. The scaled box has its centre at x = 1 + 0.5 * 2 = 2 and
    // a half width of 1, giving 1 to 3. The scaled circle has its centre at y = 2 + 1 * 3 = 5 and
    // takes the larger scale for its radius, 1.5, on both axes.
    const Case cases[] = {
        {"box", Shape::Box, {.position = {1, 2}}, {0.5f, 1.5f}, {1.5f, 2.5f}},
        {"scaled box with offset",
         Shape::Box,
         {.position = {1, 2}, .scale = {2, 4, 1}, .offset = {0.5f, 0}},
         {1, 0},
         {3, 4}},
        {"turned box", Shape::Box, {.rotation = 45}, {-reach, -reach}, {reach, reach}},
        {"circle", Shape::Circle, {.position = {1, 2}}, {0.5f, 1.5f}, {1.5f, 2.5f}},
        {"scaled circle with offset",
         Shape::Circle,
         {.position = {1, 2}, .scale = {1, 3, 1}, .offset = {0, 1}},
         {-0.5f, 3.5f},
         {2.5f, 6.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Collider2D& collider = Make(c.shape, c.placed);
        const Platform::WorldRect bounds = collider.Bounds();
        EXPECT_NEAR(bounds.min.x, c.min.x, 1e-5f);
        EXPECT_NEAR(bounds.min.y, c.min.y, 1e-5f);
        EXPECT_NEAR(bounds.max.x, c.max.x, 1e-5f);
        EXPECT_NEAR(bounds.max.y, c.max.y, 1e-5f);
        engine.DestroyImmediate(collider.GetObject());
    }
}

} // namespace
