/*
 * Checks how a canvas scaler turns the screen size into a scale factor, and what that factor does
 * to the rectangles under a root canvas. A parameterised suite feeds sizes straight to the static
 * calculation, while the fixture suite sets the back end's screen size and reads the results
 * through rectangles. The last test builds a draw list from the whole engine and compares its
 * order with a raycast at the canvas centre.
 */
#include "platform/ui/CanvasScaler.h"

#include "UiTest.h"
#include "platform/render/Renderer.h"
#include "platform/text/ApproximateFontMetrics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Platform::CanvasScaler;
using Platform::Vector2;

struct ScaleCase {
    Vector2 screen;
    float match;
    float expected;
};

class CanvasScalerFactor : public ::testing::TestWithParam<ScaleCase> {};

// The factor is widthRatio^(1 - match) * heightRatio^match, so ratios of 2 and 1 at match 0.5 give
// sqrt(2), not 1.5. A match of 3 gives the same answer as 1, and a 0 x 0 screen gives 1 rather
// than a zero scale.
TEST_P(CanvasScalerFactor, BlendsWidthAndHeightInLogSpace) {
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, {540, 960}, c.match), c.expected, 1e-5f);
}

// A 1080 x 960 screen is twice the reference's width and exactly its height.
INSTANTIATE_TEST_SUITE_P(
    CanvasScalerMatches, CanvasScalerFactor,
    ::testing::Values(ScaleCase{{1080, 960}, 0, 2}, ScaleCase{{1080, 960}, 0.5f, std::sqrt(2.0f)},
                      ScaleCase{{1080, 960}, 1, 1}, ScaleCase{{1080, 1920}, 0.5f, 2},
                      // A tall phone: width says 1.333, height 1.625; halfway is their geometric mean.
                      ScaleCase{{720, 1560}, 0.5f, std::sqrt(720.0f / 540 * 1560.0f / 960)},
                      ScaleCase{{1080, 960}, 3, 1}, ScaleCase{{0, 0}, 0.5f, 1}));

class CanvasScalerOnCanvas : public UiTest::UiFixture {};

TEST_F(CanvasScalerOnCanvas, ScalesEverythingUnderTheRootCanvas) {
    backend.SetScreenSize({1080, 960});
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 0.5f;
    Platform::Object& panel = Node("Panel", UiTest::Centred({100, 100}));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), std::sqrt(2.0f));
    // 100 canvas units become about 141.4 pixels, while the canvas itself measures 1080 / 1.414,
    // about 763.7 units across.
    EXPECT_NEAR(RectOf(panel).Rect().width, 100 * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(RectOf(canvasObject).Size().x, 1080 / std::sqrt(2.0f), 1e-3f)
        << "the canvas is the screen in canvas units";

    // Without the scaler the factor falls back to 1, so 100 units are 100 pixels again.
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(RectOf(panel).Rect().width, 100);
}

TEST_F(CanvasScalerOnCanvas, NestedCanvasesShareTheRootsScaleButOrderByTheirOwn) {
    // Both axes are exactly twice the 540 x 960 reference, so the expected 2 holds whatever the
    // match is.
    backend.SetScreenSize({1080, 1920});
    canvasObject.AddComponent<CanvasScaler>();
    Platform::Object& inner = Node("Inner", UiTest::Centred({100, 100}));
    auto& nested = inner.AddComponent<Platform::Canvas>();
    nested.sortingOrder = 3;
    auto& image = Add<Platform::Image>("Image", UiTest::Centred({10, 10}), &inner);
    EXPECT_FALSE(nested.IsRoot());
    EXPECT_EQ(&nested.Root(), &canvas);
    EXPECT_FLOAT_EQ(nested.ScaleFactor(), 2);
    EXPECT_EQ(image.SortingOrder(), 3);
    EXPECT_EQ(RectOf(inner).Rect(), (Platform::PixelRect{0, 0, 1080, 1920})) << "a canvas fills its parent";
}

// Over is created before Behind, so creation order alone would fail here. The fixture's canvas,
// given no order in this test, falls between -1 and 5.
TEST_F(CanvasScalerOnCanvas, CanvasesDrawInSortingOrderThenHierarchyOrder) {
    Platform::Object& over = Platform::CreateObject("Over");
    over.AddComponent<Platform::Canvas>().sortingOrder = 5;
    Platform::Object& behind = Platform::CreateObject("Behind");
    behind.AddComponent<Platform::Canvas>().sortingOrder = -1;
    Add<Platform::Image>("OnTop", UiTest::Centred({10, 10}), &over).sprite = "top";
    Add<Platform::Image>("Below", UiTest::Centred({10, 10}), &behind).sprite = "below";
    Add<Platform::Image>("First", UiTest::Centred({10, 10})).sprite = "first";
    Add<Platform::Image>("Second", UiTest::Centred({10, 10})).sprite = "second";

    const Platform::ApproximateFontMetrics fonts;
    const auto list = Platform::Renderer::Build(engine, fonts);
    std::vector<std::string> drawn;
    for (const auto& command : list.commands) {
        // std::get throws if a command is not a quad, so a stray text command would fail the test.
        drawn.push_back(std::get<Platform::QuadCommand>(command.shape).sprite);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"below", "first", "second", "top"}));
    EXPECT_EQ(Platform::EventSystem::RaycastAll(CentreOf(canvasObject)),
              (std::vector<Platform::Object*>{over.Find("OnTop"), canvasObject.Find("Second"),
                                              canvasObject.Find("First"), behind.Find("Below")}))
        << "presses land on what is drawn last";
}

} // namespace
