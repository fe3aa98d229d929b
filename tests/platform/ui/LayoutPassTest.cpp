// The layout pass a root canvas runs every frame takes its controllers from the engine's registry
// rather than walking the interface: it must lay out exactly what a full walk lays out, parents
// before children whatever order they were enabled in, and follow moves and activation.

#include "UiTest.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LinearLayoutGroup.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Platform::PixelRect;
using Platform::Vector2;

class UiLayoutPass : public UiTest::UiFixture {
protected:
    // A column 200 wide that stretches its children across and stacks them down.
    Platform::Object& Column(const std::string& name, Vector2 size, Platform::Object* parent = nullptr) {
        Platform::Object& column = Node(name, UiTest::Centred(size), parent);
        auto& group = column.AddComponent<Platform::VerticalLayoutGroup>();
        group.childControlWidth = true;
        group.childForceExpandWidth = true;
        return column;
    }
    // A row whose two cells share its width equally, the row's group enabled before any other.
    Platform::Object& Row(Platform::Object& parent) {
        Platform::Object& row = Node("Row", UiTest::Centred({50, 40}), &parent);
        auto& group = row.AddComponent<Platform::HorizontalLayoutGroup>();
        group.childControlWidth = true;
        group.childForceExpandWidth = true;
        Node("Left", UiTest::Centred({10, 40}), &row);
        Node("Right", UiTest::Centred({10, 40}), &row);
        return row;
    }
    static float WidthOf(Platform::Object& object) { return RectOf(object).Rect().width; }

    // Every rectangle's placement under the canvas, to lay the same start out twice.
    std::vector<UiTest::Placement> Placements() {
        std::vector<UiTest::Placement> placements;
        canvasObject.VisitHierarchy(true, [&placements](const Platform::Object& object) {
            const auto& rect = RectOf(const_cast<Platform::Object&>(object));
            placements.push_back(
                {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta});
            return true;
        });
        return placements;
    }
    void Restore(const std::vector<UiTest::Placement>& placements) {
        std::size_t next = 0;
        canvasObject.VisitHierarchy(true, [&](const Platform::Object& object) {
            UiTest::Apply(RectOf(const_cast<Platform::Object&>(object)), placements[next++]);
            return true;
        });
    }
    std::vector<PixelRect> Rects() {
        std::vector<PixelRect> rects;
        canvasObject.VisitHierarchy(true, [&rects](const Platform::Object& object) {
            rects.push_back(RectOf(const_cast<Platform::Object&>(object)).Rect());
            return true;
        });
        return rects;
    }
};

TEST_F(UiLayoutPass, TheFramesPassLaysOutWhatAFullWalkLaysOut) {
    // Rows in a column, a row of its own, a fitted box and a grid, some nested.
    Platform::Object& column = Column("Column", {200, 300});
    Platform::Object& row = Row(column);
    Platform::Object& fitted = Node("Fitted", UiTest::Centred({30, 30}), &column);
    auto& fitter = fitted.AddComponent<Platform::ContentSizeFitter>();
    fitter.verticalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
    fitted.AddComponent<Platform::LayoutElement>().preferredSize = {-1, 70};
    Platform::Object& grid = Node("Grid", UiTest::Centred({120, 120}));
    auto& cells = grid.AddComponent<Platform::GridLayoutGroup>();
    cells.cellSize = {30, 20};
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        Node(name, UiTest::Centred({5, 5}), &grid);
    }
    Row(grid);
    const auto start = Placements();

    engine.Step();
    const auto byFrame = Rects();
    EXPECT_EQ(WidthOf(row), 200) << "the column stretched its row";
    EXPECT_EQ(RectOf(fitted).Rect().height, 70) << "the fitter took the preferred height";

    Restore(start);
    Platform::Layout::Rebuild(canvasObject);
    EXPECT_EQ(Rects(), byFrame);
}

TEST_F(UiLayoutPass, AParentPlacesItsChildBeforeTheChildPlacesItsOwnWhateverWasEnabledFirst) {
    Platform::Object& holder = Node("Holder", UiTest::Centred({200, 300}));
    Platform::Object& row = Row(holder);
    // The column's group joins after the row's.
    auto& group = holder.AddComponent<Platform::VerticalLayoutGroup>();
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    engine.Step();
    EXPECT_EQ(WidthOf(row), 200);
    EXPECT_EQ(WidthOf(row.Child(0)), 100) << "in the same frame the row shared the width its column gave it";
    EXPECT_EQ(WidthOf(row.Child(1)), 100);
}

TEST_F(UiLayoutPass, ARowMovedToAnotherColumnIsLaidOutThereInTheSameFrame) {
    Platform::Object& narrow = Column("Narrow", {200, 300});
    Platform::Object& wide = Column("Wide", {300, 300});
    Platform::Object& row = Row(narrow);
    engine.Step();
    ASSERT_EQ(WidthOf(row.Child(0)), 100);
    row.SetParent(&wide);
    engine.Step();
    EXPECT_EQ(WidthOf(row), 300);
    EXPECT_EQ(WidthOf(row.Child(0)), 150);
    EXPECT_EQ(WidthOf(row.Child(1)), 150);
}

TEST_F(UiLayoutPass, ControllersFollowTheirObjectsActivation) {
    Platform::Object& column = Column("Column", {200, 300});
    Platform::Object& row = Row(column);
    engine.Step();
    column.SetActive(false);
    for (std::size_t i = 0; i < 2; ++i) {
        RectOf(row.Child(i)).sizeDelta.x = 10;
    }
    engine.Step();
    EXPECT_EQ(RectOf(row.Child(0)).sizeDelta.x, 10) << "nothing lays out a switched-off column";
    column.SetActive(true);
    engine.Step();
    EXPECT_EQ(WidthOf(row.Child(0)), 100);
    EXPECT_EQ(WidthOf(row.Child(1)), 100);
}

} // namespace
