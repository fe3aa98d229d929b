/*
 * Checks how far a vertical list scrolls to bring an entry to its top. The fixture builds a view
 * with a scroll rect and tall content, and the tests hang entries in it, ask for a scroll and read
 * the content's vertical position back. A hidden list jumps at once, so those tests need no frames
 * afterwards, while an active one eases over real time and has to be run. The distance is held
 * between zero and the content's overhang beyond the viewport.
 */
#include "framework/utils/MathUtils.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTest.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Platform::Ease;
using Platform::Vector2;
using Vog::Utils::ExtensionMethods;

// A 200 x 200 list over 600 of content hung from its top: it scrolls at most 400.
class ScrollToElement : public UiTest::UiFixture {
protected:
    Platform::Object& view = Node("View", UiTest::Centred({200, 200}));
    Platform::ScrollRect& scroll = view.AddComponent<Platform::ScrollRect>();
    Platform::Object& content = Node("Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600}}, &view);

    void SetUp() override {
        scroll.content = &RectOf(content);
        engine.Step();
    }
    // A 100 high entry hung from the content's top at `y`, its pivot at `pivotY` of its height.
    Platform::RectTransform& Entry(float y, float pivotY) {
        // The position places the pivot, so the top lies at y + (1 - pivotY) * 100. With y -375
        // and pivot 0.25 that is -375 + 75 = -300.
        return RectOf(Node("Entry", {{0.5f, 1}, {0.5f, 1}, {0.5f, pivotY}, {0, y}, {200, 100}}, &content));
    }
    // The content hangs from its top, so moving it up by this much shows what lies that far down.
    float Scrolled() { return RectOf(content).anchoredPosition.y; }
    // Sixty frames make a second. The two extra frames carry the run past the exact end, so 0.5
    // seconds gives 32 frames.
    void RunSeconds(double seconds) { engine.Run(static_cast<std::uint64_t>(seconds * 60) + 2); }
};

// Each entry's top lies 300 below the content's top, whatever its pivot.
TEST_F(ScrollToElement, TheTargetsTopMeetsTheListsTopOrTheListsEnd) {
    struct Case {
        float y;
        float pivotY;
        float scrolled;
    };
    // The first four rows reach the same top through different pivots. The fifth has its top at
    // 500 and is held at the limit, 600 - 200 = 400. The last stops at 40, short of the limit.
    for (const Case& row : std::vector<Case>{{-350, 0.5f, 300},
                                             {-400, 0, 300},
                                             {-300, 1, 300},
                                             {-375, 0.25f, 300},
                                             {-550, 0.5f, 400},
                                             {-40, 1, 40}}) {
        view.SetActive(false);
        ExtensionMethods::ScrollYToElement(scroll, &Entry(row.y, row.pivotY), 0.3f, Ease::easeLinear);
        EXPECT_FLOAT_EQ(Scrolled(), row.scrolled)
            << "hidden lists jump; entry at " << row.y << " pivot " << row.pivotY;
    }
    ExtensionMethods::ScrollYToElement(scroll, nullptr, 0.3f, Ease::easeLinear);
    EXPECT_FLOAT_EQ(Scrolled(), 0) << "no target goes back to the top";
}

TEST_F(ScrollToElement, ShortContentAndAnInsetViewportNeverScrollPastTheEnd) {
    RectOf(content).sizeDelta.y = 150;
    view.SetActive(false);
    // The entry's top is 50 down, but 150 of content in a 200 view leaves no overhang, so the
    // limit is zero rather than -50.
    ExtensionMethods::ScrollYToElement(scroll, &Entry(-100, 0.5f), 0, Ease::easeLinear);
    EXPECT_FLOAT_EQ(Scrolled(), 0) << "content shorter than the view does not scroll";

    // The viewport leaves 50 at the top for a header: 600 of content in 150 of viewport.
    RectOf(content).sizeDelta.y = 600;
    // Stretched over the view, it is 50 shorter and shifted down by 25, which takes the whole 50
    // off the top. The limit becomes 600 - 150 = 450, below the entry's top at 510.
    Platform::Object& viewport = Node("Viewport", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -25}, {0, -50}}, &view);
    scroll.viewport = &RectOf(viewport);
    ExtensionMethods::ScrollYToElement(scroll, &Entry(-560, 0.5f), 0, Ease::easeLinear);
    EXPECT_FLOAT_EQ(Scrolled(), 450);
}

TEST_F(ScrollToElement, TheLayoutsTopPaddingStaysAboveTheTarget) {
    auto& layout = content.AddComponent<Platform::VerticalLayoutGroup>();
    layout.padding.top = 20;
    std::vector<Platform::RectTransform*> entries;
    for (int index = 0; index < 4; ++index) {
        entries.push_back(&Entry(0, 0.5f));
    }
    // The entries were all created at 0. The layout needs this frame to stack them, and it must
    // run before the view is hidden.
    engine.Step();
    view.SetActive(false);
    ExtensionMethods::ScrollYToElement(scroll, entries[2], 0, Ease::easeLinear);
    // The third entry's top is 20 + 200 below the content's top.
    EXPECT_FLOAT_EQ(Scrolled(), 200);
}

TEST_F(ScrollToElement, AnActiveListEasesThereInRealTimeAndANewScrollTakesOver) {
    engine.GetClock().timeScale = 0;
    ExtensionMethods::ScrollYToElement(scroll, &Entry(-350, 0.5f), 2, Ease::easeLinear);
    EXPECT_FLOAT_EQ(Scrolled(), 0) << "an active list does not jump";
    // A linear scroll to 300 over 2 seconds covers about 80 in these 32 frames. The wide bounds
    // only ask that it is under way.
    RunSeconds(0.5);
    EXPECT_GT(Scrolled(), 40) << "it moves although game time stands still";
    EXPECT_LT(Scrolled(), 120);

    ExtensionMethods::ScrollYToElement(scroll, &Entry(-150, 0.5f), 0.2f, Ease::easeLinear);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Scrolled(), 100) << "the first scroll no longer pulls towards 300";
    // Runs beyond the first scroll's two seconds, so a leftover of it would show as a move away
    // from 100.
    RunSeconds(2);
    EXPECT_FLOAT_EQ(Scrolled(), 100);
}

TEST_F(ScrollToElement, AListWithoutContentIsLoggedAndLeftAlone) {
    Platform::LogCapture log;
    scroll.content = nullptr;
    ExtensionMethods::ScrollYToElement(scroll, nullptr, 0.2f, Ease::easeLinear);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "View has no content"));
}

} // namespace
