/*
 * Checks how raw touches become interface taps, world presses and camera pans. The tracker raises
 * its touch events during an engine step, the translator under test listens to them and raises its
 * own, and the journal records those for comparison with the script of the case. What a touch
 * becomes depends on what lies under the finger when it goes down and on whether the map view is
 * active. Listener counts on the tracker's static events show whether the translator has let go of
 * them.
 */
#include "framework/input/TouchInputTranslator.h"

#include "TouchTest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <ostream>

namespace TouchTest {
namespace {

using Vog::Input::TouchInputSystem;
using Vog::Input::TouchInputTranslator;

// The badge, an interface element, covers the middle of the crate.
constexpr Vector2 ON_BADGE = CENTRE;
constexpr Vector2 DRAG{30, 0};

class TouchTranslator : public TouchFixture {
protected:
    TouchTranslator() {
        Platform::Object& canvas = Platform::CreateObject("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        Platform::Object& badge = Platform::CreateObject("Badge", &canvas);
        Platform::RectTransform::Of(badge).sizeDelta = {60, 60};
        badge.AddComponent<Platform::Image>();
        // Reads the field whenever the translator asks, so a test can still change mapView after
        // construction, as long as it does so before playing its script.
        TouchInputTranslator::isMapViewActive = [this] { return mapView; };
        Hear(TouchInputTranslator::NotUIPress, "NotUIPress");
        Hear(TouchInputTranslator::UITap, "UITap");
        Hear(TouchInputTranslator::FreeTap, "FreeTap");
        Hear(TouchInputTranslator::CameraPanningStarted, "CameraPanningStarted");
        Hear(TouchInputTranslator::CameraPanning, "CameraPanning");
        Hear(TouchInputTranslator::CameraPanningEnded, "CameraPanningEnded");
    }

    TouchInputTranslator& translator =
        Platform::CreateObject("Translator").AddComponent<TouchInputTranslator>();
    bool mapView = false;
};

struct TranslationCase {
    const char* name;
    bool mapView;
    Script script;
};

void PrintTo(const TranslationCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class TouchTranslation : public TouchTranslator, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(TouchTranslation, HearsThePressesAndPansOfEachFrame) {
    mapView = GetParam().mapView;
    Play(GetParam().script);
    // The scripts all end with the touch over, so the listener that follows the finger during a
    // pan has to be gone by now.
    EXPECT_EQ(TouchInputSystem::OnMove.Count(), 0u) << "the camera mover outlived its touch";
}

// The lift comes 0.2 seconds after the press, within the half-second tap time, so FreeTap is heard
// besides the NotUIPress already raised when the finger went down.
const Script PRESS_ON_CRATE{{{Down(ON_CRATE)}, {"NotUIPress", "CameraPanningStarted"}},
                            {{}, {}},
                            {{Up(ON_CRATE)}, {"FreeTap", "CameraPanningEnded"}}};

// In the map view NotUIPress waits for the tap, so a drag pans without pressing anything; the
// first move of 3 pixels stays inside the tracker's dead zone of 5. A touch that begins on the
// badge does not pan even when dragged. In the two-finger case the second finger does not end the
// first pan, and the finger left over starts another, so the final lift raises CameraPanningEnded
// twice, once for each start.
INSTANTIATE_TEST_SUITE_P(
    TouchPresses, TouchTranslation,
    ::testing::Values(
        TranslationCase{
            "BadgeTapStaysOnTheInterface", false, {{{Down(ON_BADGE)}, {}}, {{Up(ON_BADGE)}, {"UITap"}}}},
        TranslationCase{"BadgeDragNeverPans",
                        true,
                        {{{Down(ON_BADGE)}, {}}, {{Move(ON_BADGE + DRAG)}, {}}, {{Up(ON_BADGE + DRAG)}, {}}}},
        TranslationCase{"WorldPressInPlayActsAsTheFingerGoesDown", false, PRESS_ON_CRATE},
        TranslationCase{"WorldPressInMapViewWaitsForTheTap",
                        true,
                        {{{Down(ON_CRATE)}, {"CameraPanningStarted"}},
                         {{Up(ON_CRATE)}, {"NotUIPress", "FreeTap", "CameraPanningEnded"}}}},
        TranslationCase{"MapViewDragPansWithoutPressing",
                        true,
                        {{{Down(ON_CRATE)}, {"CameraPanningStarted"}},
                         {{Move(ON_CRATE + Vector2{3, 0})}, {}},
                         {{Move(ON_CRATE + DRAG)}, {"CameraPanning"}},
                         {{Move(ON_CRATE + DRAG * 2)}, {"CameraPanning"}},
                         {{}, {}},
                         {{Up(ON_CRATE + DRAG * 2)}, {"CameraPanningEnded"}}}},
        TranslationCase{
            "PressOnNothingOnlyPans",
            false,
            {{{Down(EMPTY)}, {"CameraPanningStarted"}}, {{Up(EMPTY)}, {"FreeTap", "CameraPanningEnded"}}}},
        TranslationCase{"EachPanStartedAcrossATwoFingerTouchEndsOnce",
                        false,
                        {{{Down(EMPTY)}, {"CameraPanningStarted"}},
                         {{Down(CENTRE, 1)}, {}},
                         {{Move(CENTRE + DRAG, 1)}, {}},
                         {{Up(CENTRE + DRAG, 1)}, {}},
                         {{}, {"CameraPanningStarted"}},
                         {{Move(EMPTY + DRAG)}, {"CameraPanning"}},
                         {{Up(EMPTY + DRAG)}, {"CameraPanningEnded", "CameraPanningEnded"}}}},
        TranslationCase{"LostTouchEndsThePan",
                        false,
                        {{{Down(EMPTY)}, {"CameraPanningStarted"}},
                         {{Move(EMPTY + DRAG)}, {"CameraPanning"}},
                         {{Down(CENTRE, 1), Down(ON_CRATE, 2)}, {}},
                         {{}, {"CameraPanningEnded"}}}}),
    [](const ::testing::TestParamInfo<TranslationCase>& info) { return std::string(info.param.name); });

TEST_F(TouchTranslator, ReEnablingLeavesOneOfEachListener) {
    for (int cycle = 0; cycle < 2; ++cycle) {
        translator.SetEnabled(false);
        translator.SetEnabled(true);
    }
    // The fixture adds no listeners to the tracker's events, so these counts are the translator's
    // own. A doubled listener would also repeat names in the script played below.
    EXPECT_EQ(TouchInputSystem::OnSingleTouchStart.Count(), 1u);
    EXPECT_EQ(TouchInputSystem::OnTap.Count(), 1u);
    EXPECT_EQ(TouchInputSystem::OnTouchEnded.Count(), 1u);
    EXPECT_EQ(TouchInputSystem::OnTouchLost.Count(), 1u);
    Play(PRESS_ON_CRATE);
}

TEST_F(TouchTranslator, DisablingMidPanLetsGoOfTheTracker) {
    Play({{{Down(EMPTY)}, {"CameraPanningStarted"}}, {{Move(EMPTY + DRAG)}, {"CameraPanning"}}});
    // Step clears the journal before it runs, so the script below judges only the frames after the
    // disabling: the finger still moves and lifts, but no pan event may follow.
    translator.SetEnabled(false);
    Play({{{Move(EMPTY + DRAG * 2)}, {}}, {{Up(EMPTY + DRAG * 2)}, {}}});
    EXPECT_EQ(TouchInputSystem::OnMove.Count(), 0u);
    EXPECT_EQ(TouchInputSystem::OnTouchEnded.Count(), 0u);
}

} // namespace
} // namespace TouchTest
