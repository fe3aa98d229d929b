/*
 * Tests where a sprite ends up, both as a pixel rectangle in the draw list and as bounds in the
 * world. Tables give the transform, size, pivot and camera with results worked out by hand. Each
 * row adds one sprite, measures it and destroys it, so rows don't affect each other. Another case
 * checks that rotation adds up from parent to child.
 */
#include "platform/render/SpriteRenderer.h"

#include "RenderScene.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>

namespace {

using namespace RenderTest;
using Platform::PixelRect;
using Platform::QuadCommand;
using Platform::Vector2;
using Platform::Vector3;

struct Placement {
    std::string name;
    Vector3 cameraPosition;
    float orthographicSize;
    Vector3 position;
    float rotation;
    Vector3 scale;
    Vector2 size;
    Vector2 pivot;
    // The rectangle is given before rotation, which the quad carries separately, and is centred
    // where the turned sprite's centre lands. A unit sprite with its pivot at the bottom left,
    // turned 90 degrees, has its centre at (-0.5, 0.5), pixel (222, 432), so the corner is (174,
    // 384).
    PixelRect rect;
    // Expected from a negative scale here, as no row sets the sprite's own flip. The width and
    // height stay positive.
    bool flipX;
    bool flipY;
};

// Camera at the origin with size 5: 96 px a unit, the origin at (270, 480).
const Placement PLACEMENTS[] = {
    {"centred", {0, 0}, 5, {0, 0}, 0, {1, 1, 1}, {1, 1}, {0.5f, 0.5f}, {222, 432, 96, 96}, false, false},
    {"size in world units",
     {0, 0},
     5,
     {0, 0},
     0,
     {1, 1, 1},
     {2, 0.5f},
     {0.5f, 0.5f},
     {174, 456, 192, 48},
     false,
     false},
    {"pivot at the bottom left",
     {0, 0},
     5,
     {0, 0},
     0,
     {1, 1, 1},
     {1, 1},
     {0, 0},
     {270, 384, 96, 96},
     false,
     false},
    {"pivot at the top right",
     {0, 0},
     5,
     {1, 1},
     0,
     {1, 1, 1},
     {1, 1},
     {1, 1},
     {270, 384, 96, 96},
     false,
     false},
    {"turned about its pivot",
     {0, 0},
     5,
     {0, 0},
     90,
     {1, 1, 1},
     {1, 1},
     {0, 0},
     {174, 384, 96, 96},
     false,
     false},
    {"scaled", {0, 0}, 5, {0, 0}, 0, {3, 2, 1}, {1, 1}, {0.5f, 0.5f}, {126, 384, 288, 192}, false, false},
    {"mirrored about its pivot",
     {0, 0},
     5,
     {0, 0},
     0,
     {-1, 1, 1},
     {1, 1},
     {0, 0},
     {174, 384, 96, 96},
     true,
     false},
    {"mirrored both ways",
     {0, 0},
     5,
     {0, 0},
     0,
     {-1, -1, 1},
     {1, 1},
     {0.5f, 0.5f},
     {222, 432, 96, 96},
     true,
     true},
    {"camera moved and zoomed",
     {10, -4},
     2.5f,
     {11, -4},
     0,
     {1, 1, 1},
     {1, 1},
     {0.5f, 0.5f},
     {366, 384, 192, 192},
     false,
     false},
};

class SpritePlacement : public RenderScene {};

TEST_F(SpritePlacement, QuadRectangleFollowsPositionScaleRotationPivotAndCamera) {
    for (const Placement& row : PLACEMENTS) {
        SCOPED_TRACE(row.name);
        // The camera is shared by the rows, so position and size are both set each time. With size
        // 2.5 the 960 pixels of height cover 5 units, or 192 pixels each. A sprite one unit to the
        // right then has its centre at x = 270 + 192 = 462 and its left edge at 366.
        camera->GetObject().transform.localPosition = row.cameraPosition;
        camera->orthographicSize = row.orthographicSize;
        auto& sprite = AddSprite(row.name, row.position);
        sprite.size = row.size;
        sprite.pivot = row.pivot;
        sprite.GetObject().transform.localRotation = row.rotation;
        sprite.GetObject().transform.localScale = row.scale;

        const auto list = Platform::Renderer::Build(engine, backend.Fonts());
        // Stops the test before the list is indexed, and holds only because the previous row's
        // sprite was destroyed.
        ASSERT_EQ(list.commands.size(), 1u);
        const auto& quad = std::get<QuadCommand>(list.commands[0].shape);
        EXPECT_NEAR(quad.rect.x, row.rect.x, 1e-3f);
        EXPECT_NEAR(quad.rect.y, row.rect.y, 1e-3f);
        EXPECT_NEAR(quad.rect.width, row.rect.width, 1e-3f);
        EXPECT_NEAR(quad.rect.height, row.rect.height, 1e-3f);
        EXPECT_EQ(quad.rotationDegrees, row.rotation);
        EXPECT_EQ(quad.flipX, row.flipX);
        EXPECT_EQ(quad.flipY, row.flipY);
        engine.DestroyImmediate(sprite.GetObject());
    }
}

TEST_F(SpritePlacement, RotationAddsUpThroughParents) {
    Platform::Object& arm = Platform::CreateObject("Arm");
    arm.transform.localRotation = 30;
    // The child's own 15 degrees and the arm's 30 give the 45 expected in the quad.
    AddSprite("hand", {1, 0}, 0, &arm).GetObject().transform.localRotation = 15;

    const auto list = Platform::Renderer::Build(engine, backend.Fonts());

    EXPECT_FLOAT_EQ(std::get<QuadCommand>(list.commands.at(0).shape).rotationDegrees, 45);
}

struct BoundsCase {
    std::string name;
    float rotation;
    Vector3 scale;
    Vector2 pivot;
    Vector2 min;
    Vector2 max;
};

TEST_F(SpritePlacement, BoundsEncloseTheQuadInTheWorld) {
    // The sine and cosine of 45 degrees. A 1 x 2 sprite has half sizes 0.5 and 1, so turned by
    // that angle it reaches (0.5 + 1) * 0.7071, about 1.06, from its centre on each axis.
    const float diagonal = 0.70710678f;
    // The sprite stands at (2, 2). With a scale of -2 and its pivot on the left edge it extends
    // from x = 2 down to 0, and min must still be the smaller end. A quarter turn swaps the width
    // of 1 and the height of 2.
    const BoundsCase cases[] = {
        {"centred", 0, {1, 1, 1}, {0.5f, 0.5f}, {1.5f, 1}, {2.5f, 3}},
        {"pivot at the bottom left", 0, {1, 1, 1}, {0, 0}, {2, 2}, {3, 4}},
        {"scaled and mirrored", 0, {-2, 1, 1}, {0, 0.5f}, {0, 1}, {2, 3}},
        {"a quarter turn", 90, {1, 1, 1}, {0.5f, 0.5f}, {1, 1.5f}, {3, 2.5f}},
        {"an eighth turn",
         45,
         {1, 1, 1},
         {0.5f, 0.5f},
         {2 - 3 * diagonal / 2, 2 - 3 * diagonal / 2},
         {2 + 3 * diagonal / 2, 2 + 3 * diagonal / 2}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& sprite = AddSprite(c.name, {2, 2});
        sprite.size = {1, 2};
        sprite.pivot = c.pivot;
        sprite.GetObject().transform.localRotation = c.rotation;
        sprite.GetObject().transform.localScale = c.scale;

        // Copied out before the sprite is destroyed; the tolerance below allows for rounding in
        // the turned rows.
        const Platform::WorldRect bounds = sprite.Bounds();

        EXPECT_NEAR(bounds.min.x, c.min.x, 1e-5f);
        EXPECT_NEAR(bounds.min.y, c.min.y, 1e-5f);
        EXPECT_NEAR(bounds.max.x, c.max.x, 1e-5f);
        EXPECT_NEAR(bounds.max.y, c.max.y, 1e-5f);
        engine.DestroyImmediate(sprite.GetObject());
    }
}

} // namespace
