/*
 * Checks where vertical, horizontal and grid groups put their children by building a small
 * hierarchy, running a layout pass and comparing rectangles in screen pixels. Each test adds its
 * group to the fixture's shared container and then creates the children, whose creation order
 * decides their place in the group. Group settings reach the rectangles through a pass, which
 * LayOut runs directly and the fitter test gets from an engine step. Screen y grows downwards, so
 * a later child in a column has the larger y.
 */
#include "platform/ui/LayoutGroup.h"

#include "UiTest.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinearLayoutGroup.h"

#include <gtest/gtest.h>

namespace {

using Platform::Axis;
using Platform::PixelRect;
using Platform::TextAnchor;
using Platform::Vector2;

// A 200 x 300 container centred on the canvas: x 170..370, y 330..630.
class UiLayoutGroup : public UiTest::UiFixture {
protected:
    Platform::Object& Child(const std::string& name, Vector2 size) {
        return Node(name, UiTest::Centred(size), &container);
    }
    // A value of -1 expresses no wish on that axis: {-1, 100} asks for a height and leaves the
    // width to the group. The element is returned so that a caller can set its flexibleSize as
    // well.
    Platform::LayoutElement& Wants(Platform::Object& object, Vector2 preferred, Vector2 min = {-1, -1}) {
        auto& element = object.AddComponent<Platform::LayoutElement>();
        element.preferredSize = preferred;
        element.minSize = min;
        return element;
    }
    void LayOut() { Platform::Layout::Rebuild(canvasObject); }

    // The base fixture is constructed first, so canvasObject already exists when Node hangs this
    // under it.
    Platform::Object& container = Node("Container", UiTest::Centred({200, 300}));
};

struct AlignmentCase {
    TextAnchor alignment;
    PixelRect first;  // 50 x 40
    PixelRect second; // 80 x 60
};

class UiLayoutGroupAlignment : public UiLayoutGroup, public ::testing::WithParamInterface<AlignmentCase> {};

// Neither control flag is set, so the children keep their authored sizes and only move. For
// MiddleCenter the spare height is 260 - 105 = 155, so the first starts at 350 + 77.5 = 427.5 and
// the second at 427.5 + 40 + 5 = 472.5. Across, each is centred by itself: 180 + (180 - 50) / 2 =
// 245 and 180 + (180 - 80) / 2 = 230.
TEST_P(UiLayoutGroupAlignment, StacksChildrenDownWithPaddingSpacingAndAlignment) {
    auto& group = container.AddComponent<Platform::VerticalLayoutGroup>();
    // The order is left, right, top, bottom, which leaves x 180..360 and y 350..610 for the
    // children.
    group.padding = {10, 10, 20, 20};
    group.spacing = 5;
    group.childAlignment = GetParam().alignment;
    Platform::Object& first = Child("First", {50, 40});
    Platform::Object& second = Child("Second", {80, 60});
    LayOut();
    EXPECT_EQ(RectOf(first).Rect(), GetParam().first);
    EXPECT_EQ(RectOf(second).Rect(), GetParam().second);
}

// Inside the padding there are 180 x 260; the children take 105 of the height.
INSTANTIATE_TEST_SUITE_P(
    UiLayoutGroupAlignments, UiLayoutGroupAlignment,
    ::testing::Values(AlignmentCase{TextAnchor::UpperLeft, {180, 350, 50, 40}, {180, 395, 80, 60}},
                      AlignmentCase{TextAnchor::MiddleCenter, {245, 427.5f, 50, 40}, {230, 472.5f, 80, 60}},
                      AlignmentCase{TextAnchor::LowerRight, {310, 505, 50, 40}, {280, 550, 80, 60}}));

TEST_F(UiLayoutGroup, ControlledChildrenTakeTheirPreferredSizesAndShareWhatIsLeft) {
    auto& group = container.AddComponent<Platform::VerticalLayoutGroup>();
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = true;
    Platform::Object& fixed = Child("Fixed", {10, 10});
    Platform::Object& stretchy = Child("Stretchy", {10, 10});
    Wants(fixed, {-1, 100});
    // Only this child has a flexible weight, so the whole remainder, 300 - 100 - 50, goes to it on
    // top of its preferred 50.
    Wants(stretchy, {-1, 50}).flexibleSize = {-1, 1};
    LayOut();
    EXPECT_EQ(RectOf(fixed).Rect(), (PixelRect{170, 330, 200, 100}));
    EXPECT_EQ(RectOf(stretchy).Rect(), (PixelRect{170, 430, 200, 200}))
        << "the flexible child takes the 150 left over";
}

TEST_F(UiLayoutGroup, ControlledChildrenShrinkTowardsTheirMinimumWhenRoomIsShort) {
    auto& group = container.AddComponent<Platform::HorizontalLayoutGroup>();
    group.childControlWidth = true;
    // The container narrows about its centre at x 270 and now spans 195..345, hence the 195 in the
    // expected positions.
    RectOf(container).sizeDelta.x = 150;
    std::vector<Platform::Object*> children;
    for (const char* name : {"A", "B", "C"}) {
        children.push_back(&Child(name, {10, 30}));
        Wants(*children.back(), {100, -1}, {20, -1});
    }
    LayOut();
    // 150 of the wanted 300 above the 60 of minimums: each goes 0.375 of the way from 20 to 100.
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(RectOf(*children[i]).Rect(), (PixelRect{195 + 50.0f * i, 330, 50, 30})) << i;
    }
    // Both reported sizes are sums over the children, 3 * 20 and 3 * 100, whatever width the
    // container really has.
    EXPECT_FLOAT_EQ(group.MinSize(Axis::Horizontal), 60);
    EXPECT_FLOAT_EQ(group.PreferredSize(Axis::Horizontal), 300);
}

// A child left out takes neither room nor spacing: Last starts at 170 + 20 + 10 = 200, and
// counting one of the others would push it to 230.
TEST_F(UiLayoutGroup, InactiveAndIgnoringChildrenAreLeftOut) {
    auto& group = container.AddComponent<Platform::HorizontalLayoutGroup>();
    group.spacing = 10;
    Platform::Object& first = Child("First", {20, 20});
    Child("Hidden", {20, 20}).SetActive(false);
    Platform::Object& floating = Child("Floating", {20, 20});
    floating.AddComponent<Platform::LayoutElement>().ignoreLayout = true;
    Platform::Object& last = Child("Last", {20, 20});
    LayOut();
    EXPECT_FLOAT_EQ(RectOf(first).Rect().x, 170);
    EXPECT_FLOAT_EQ(RectOf(last).Rect().x, 200);
    EXPECT_EQ(RectOf(floating).Rect(), (PixelRect{260, 470, 20, 20})) << "left where it was authored";
}

TEST_F(UiLayoutGroup, GridFillsRowsOfCellsFromTheTopLeft) {
    auto& grid = container.AddComponent<Platform::GridLayoutGroup>();
    grid.cellSize = {50, 40};
    grid.spacing = {10, 5};
    grid.padding = {5, 0, 10, 0};
    // With two columns, cell 3 sits in column 1 of row 1, at 170 + 5 + 60 = 235 and 330 + 10 + 45
    // = 385, and cell 4 opens a third row.
    grid.constraintCount = 2;
    std::vector<Platform::Object*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&Child("Cell" + std::to_string(i), {1, 1}));
    }
    LayOut();
    EXPECT_EQ(RectOf(*cells[0]).Rect(), (PixelRect{175, 340, 50, 40}));
    EXPECT_EQ(RectOf(*cells[3]).Rect(), (PixelRect{235, 385, 50, 40}));
    EXPECT_EQ(RectOf(*cells[4]).Rect(), (PixelRect{175, 430, 50, 40}));
    EXPECT_FLOAT_EQ(grid.PreferredSize(Axis::Vertical), 10 + 3 * 40 + 2 * 5);
    EXPECT_FLOAT_EQ(grid.PreferredSize(Axis::Horizontal), 5 + 2 * 50 + 10);

    // Zero lets the width decide: (195 + 10) / (50 + 10) is 3.4, rounded down to 3, the added 10
    // being there because the last cell needs no gap after it. Five cells then fill two rows.
    grid.constraintCount = 0;
    EXPECT_EQ(grid.ColumnCount(), 3) << "as many 50-wide cells, 10 apart, as fit in 195";
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST_F(UiLayoutGroup, AFitterSizesAListToItsEntries) {
    auto& group = container.AddComponent<Platform::VerticalLayoutGroup>();
    group.spacing = 10;
    group.padding = {0, 0, 5, 5};
    auto& fitter = container.AddComponent<Platform::ContentSizeFitter>();
    fitter.verticalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        Child("Entry" + std::to_string(i), {100, 80});
    }
    // The fitted height of 360 has to be settled before the children are placed, because the
    // container grows about its centre and its top edge moves up from 330 to 300.
    engine.Step(); // the canvas lays itself out once a frame
    EXPECT_FLOAT_EQ(RectOf(container).Size().y, 5 + 4 * 80 + 3 * 10 + 5);
    EXPECT_FLOAT_EQ(RectOf(container.Child(0)).Rect().y, RectOf(container).Rect().y + 5)
        << "the group placed its children in the fitted size, in the same pass";
}

// A wrapped label's height depends on its width, so widths have to be settled before heights are
// asked for. Measured at its authored 500, the text would be one line of 12 and Below would sit 12
// too high.
TEST_F(UiLayoutGroup, WrappedLabelsAreMeasuredInTheWidthTheGroupGivesThem) {
    auto& group = container.AddComponent<Platform::VerticalLayoutGroup>();
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = true;
    RectOf(container).sizeDelta.x = 40;
    Platform::Object& text = Child("Text", {500, 10});
    auto& label = text.AddComponent<Platform::Label>();
    label.text = "aaa bbb ccc";
    label.fontSize = 10;
    Platform::Object& below = Child("Below", {10, 10});
    LayOut();
    EXPECT_FLOAT_EQ(RectOf(text).Size().x, 40);
    EXPECT_FLOAT_EQ(RectOf(text).Size().y, 2 * 12) << "two lines at 40 wide, not one at 500";
    EXPECT_FLOAT_EQ(RectOf(below).Rect().y, RectOf(container).Rect().y + 24);
}

} // namespace
