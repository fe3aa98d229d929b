/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle in screen pixels,
 * and how the setters work back from a wanted edge or size to those fields. Layout values count y
 * upwards while Rect counts it downwards from the top of the screen, so a positive vertical offset
 * gives a smaller y. No test here steps the engine: each one changes fields or calls a setter and
 * reads the rectangle straight after.
 */
#include "platform/ui/RectTransform.h"

#include "UiTest.h"

#include <gtest/gtest.h>

namespace {

using Platform::PixelRect;
using Platform::Vector2;
using UiTest::Placement;

struct RectCase {
    const char* name;
    Placement child;
    PixelRect expected; // at a scale factor of 1
};

// GoogleTest prints a failing parameter through this operator; without it the case would show up
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const RectCase& c) {
    return out << c.name;
}

PixelRect Scaled(PixelRect rect, float scale) {
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

// Under a 200 x 100 parent centred on the 540 x 960 canvas: the parent spans x 170..370, y 430..530.
class UiRectTransformLayout : public UiTest::UiFixture,
                              public ::testing::WithParamInterface<std::tuple<RectCase, float>> {};

// Each case runs at both scales against one set of expected numbers: at scale 2, {245, 470, 50,
// 20} becomes {490, 940, 100, 40}.
TEST_P(UiRectTransformLayout, PlacesTheRectangleInItsParentInScreenPixels) {
    const auto& [c, scale] = GetParam();
    // Both sides of the screen grow by the same factor, so width and height agree on the canvas
    // scale.
    backend.SetScreenSize({540 * scale, 960 * scale});
    canvasObject.AddComponent<Platform::CanvasScaler>();
    Platform::Object& parent = Node("Parent", UiTest::Centred({200, 100}));
    Platform::Object& child = Node("Child", c.child, &parent);

    const PixelRect rect = RectOf(child).Rect();
    const PixelRect expected = Scaled(c.expected, scale);
    EXPECT_FLOAT_EQ(rect.x, expected.x);
    EXPECT_FLOAT_EQ(rect.y, expected.y);
    EXPECT_FLOAT_EQ(rect.width, expected.width);
    EXPECT_FLOAT_EQ(rect.height, expected.height);
    EXPECT_EQ(RectOf(child).GetScreenRect().Centre(),
              (Vector2{expected.x + expected.width / 2, expected.y + expected.height / 2}));
}

// The size is the anchor span plus sizeDelta, and the pivot point lands at its anchor plus the
// offset. AnchorsSpanHalfTheWidth: half of 200 plus 10 is 110 wide, centred on 270, so x is 215.
// BottomLeftCorner: the pivot lands at (170 + 10, 530 - 5), and a height of 20 above it puts the
// top at 505.
INSTANTIATE_TEST_SUITE_P(
    UiRectTransform, UiRectTransformLayout,
    ::testing::Combine(
        ::testing::Values(
            RectCase{"CentredOnTheParent",
                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}},
                     {245, 470, 50, 20}},
            RectCase{"OffsetUpIsUpOnScreen",
                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 30}, {50, 20}},
                     {255, 440, 50, 20}},
            RectCase{"StretchedOverTheParent",
                     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                     {170, 430, 200, 100}},
            RectCase{"StretchedWithAnInset",
                     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}},
                     {180, 435, 180, 90}},
            RectCase{"BottomLeftCorner", {{0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 20}}, {180, 505, 30, 20}},
            RectCase{"TopRightCorner", {{1, 1}, {1, 1}, {1, 1}, {-10, -5}, {30, 20}}, {330, 435, 30, 20}},
            RectCase{"BarAlongTheTop", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}}, {170, 430, 200, 40}},
            RectCase{"PivotAtTheTopLeft",
                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {40, 40}},
                     {270, 480, 40, 40}},
            RectCase{"AnchorsSpanHalfTheWidth",
                     {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0}},
                     {215, 430, 110, 100}}),
        ::testing::Values(1.0f, 2.0f)),
    [](const auto& info) {
        // GoogleTest needs unique names of letters, digits and underscores. The cast to int keeps
        // the dot out, but a scale of 1.5 would get the same name as 1.
        return std::string(std::get<0>(info.param).name) + "_AtScale" +
               std::to_string(int(std::get<1>(info.param)));
    });

class UiRectTransform : public UiTest::UiFixture {
protected:
    Platform::Object& parent = Node("Parent", UiTest::Centred({200, 100}));
};

// The parent doubles about its centre (270, 480) to x 70..470, y 380..580. The child's offset
// doubles along with its size: its lower left corner is at (70 + 20, 580 - 10), and 40 of height
// above that gives y 530.
TEST_F(UiRectTransform, LocalScaleGrowsTheRectangleAndItsChildrenAboutThePivot) {
    parent.transform.localScale = {2, 2, 1};
    Platform::Object& child = Node("Child", {{0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 20}}, &parent);
    EXPECT_EQ(RectOf(parent).Rect(), (PixelRect{70, 380, 400, 200}));
    EXPECT_EQ(RectOf(child).Rect(), (PixelRect{90, 530, 60, 40}));
    EXPECT_EQ(RectOf(child).Size(), (Vector2{30, 20})) << "sizes stay in canvas units";
}

// Local y also points up, so -2 moves the rectangle from 470 down to 472.
TEST_F(UiRectTransform, LocalPositionMovesTheRectangleOnTopOfItsLayout) {
    Platform::Object& child = Node("Child", UiTest::Centred({50, 20}), &parent);
    child.transform.localPosition = {0, -2, 0};
    EXPECT_EQ(RectOf(child).Rect(), (PixelRect{245, 472, 50, 20}));
}

// The pivot is off centre on purpose: a setter that changed sizeDelta alone would resize about the
// pivot and shift the opposite corner too. The min offset moves the left edge to 180 and the
// bottom to 510; the max offset then moves the right edge to 340 and the top to 470.
TEST_F(UiRectTransform, OffsetsMoveOneCornerAndKeepTheOther) {
    Platform::RectTransform& rect =
        RectOf(Node("Child", {{0, 0}, {1, 1}, {0.3f, 0.7f}, {0, 0}, {0, 0}}, &parent));
    rect.SetOffsetMin({10, 20});
    EXPECT_EQ(rect.Rect(), (PixelRect{180, 430, 190, 80}));
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.Rect(), (PixelRect{180, 470, 160, 40}));
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{-30, -40}));
}

// The anchors already span 100 each way, so sizeDelta holds only the difference: 80 - 100 = -20
// and 30 - 100 = -70.
TEST_F(UiRectTransform, SizesAlongAnAxisWithTheAnchorsItHas) {
    Platform::RectTransform& rect =
        RectOf(Node("Child", {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &parent));
    rect.SetSizeWithCurrentAnchors(Platform::Axis::Horizontal, 80);
    rect.SetSizeWithCurrentAnchors(Platform::Axis::Vertical, 30);
    EXPECT_EQ(rect.Size(), (Vector2{80, 30}));
    EXPECT_EQ(rect.sizeDelta, (Vector2{-20, -70}));
    EXPECT_EQ(rect.Rect(), (PixelRect{230, 465, 80, 30}));
}

// Each call settles one axis, whatever the pivot: 10 below the top gives y 440, and 5 in from the
// right edge at 370, less the width of 50, gives x 315.
TEST_F(UiRectTransform, InsetFromAnEdgeKeepsThatEdgeInPlace) {
    Platform::RectTransform& rect = RectOf(Node("Child", UiTest::Centred({10, 10}), &parent));
    rect.pivot = {0.2f, 0.9f};
    rect.SetInsetAndSizeFromParentEdge(Platform::RectTransform::Edge::Top, 10, 30);
    rect.SetInsetAndSizeFromParentEdge(Platform::RectTransform::Edge::Right, 5, 50);
    EXPECT_EQ(rect.Rect(), (PixelRect{315, 440, 50, 30}));
    // The opposite edges have to replace what the first two calls set on each axis: the bottom
    // rests on 530 with its top at 510, and the left edge is 170 + 15 = 185.
    rect.SetInsetAndSizeFromParentEdge(Platform::RectTransform::Edge::Bottom, 0, 20);
    rect.SetInsetAndSizeFromParentEdge(Platform::RectTransform::Edge::Left, 15, 40);
    EXPECT_EQ(rect.Rect(), (PixelRect{185, 510, 40, 20}));
}

// The screen changes after the canvas was built, and its rectangle follows at once. With no scaler
// added, one canvas unit is one pixel, so Size equals the screen size.
TEST_F(UiRectTransform, TheRootCanvasCoversTheScreen) {
    backend.SetScreenSize({720, 1560});
    EXPECT_EQ(RectOf(canvasObject).Rect(), (PixelRect{0, 0, 720, 1560}));
    EXPECT_EQ(RectOf(canvasObject).Size(), (Vector2{720, 1560}));
}

} // namespace
