/*
 * Drives the float animator, the status bar built on the same value calls, two event and progress
 * screens, content sprites, canvas scaling and the layout loader through simulated frames. Tests
 * build platform objects by hand, set a value or open a screen, step the engine and then read back
 * values, edges on screen, labels or the order in which events were heard. The later layout tests
 * build similar pieces from JSON, so they also cover how names in a layout become component
 * references and actions. Steps matter throughout: a component gets its fields before its object
 * is activated, and transitions need frames to finish before the next call.
 */
#include "GuiFixture.h"
#include "framework/gui/GenericScreens.h"
#include "framework/gui/GuiLayoutLoader.h"
#include "framework/gui/GuiSprite.h"
#include "framework/gui/SimpleFloatAnimator.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/gui/VogSwappers.h"
#include "framework/managers/ContentManager.h"
#include "framework/managers/I18n.h"
#include "platform/core/Time.h"
#include "platform/services/Resources.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <string>
#include <vector>

namespace GuiTest {
namespace {

using Vog::Gui::SimpleFloatAnimator;
using Vog::Gui::StatusSlider;
using Vog::Gui::VogButton;

// ---- the float animator -----------------------------------------------------------------------

// Frames of 0.1 s; the animator eases linearly over its default second.
class FloatAnimator : public GuiFixture {
protected:
    // The component sits alone on an object, so the value is watched without a bar to draw it. It
    // keeps the default clock, which the real-time test uses as its contrast.
    SimpleFloatAnimator& animator = Platform::CreateObject("Fill").AddComponent<SimpleFloatAnimator>();
    // A count rather than a flag, so that a second report of the same full value would also fail a
    // test.
    int filled = 0;

    FloatAnimator() {
        animator.onFullFilled.Add([this] { ++filled; });
    }

    // The value shown after each of `count` frames.
    std::vector<float> Shown(int count) {
        std::vector<float> shown;
        for (int i = 0; i < count; ++i) {
            engine.Step();
            // Read after the step, so index i holds the value after i + 1 frames: shown.at(5) is
            // the value after six frames, or 0.6 s.
            shown.push_back(animator.currentValue);
        }
        return shown;
    }
};

TEST_F(FloatAnimator, EasesToItsTargetOverItsDurationAndTellsWhenFilledToOne) {
    animator.SetValue(1);
    // Value() gives the target at once, while currentValue gets there frame by frame.
    EXPECT_FLOAT_EQ(animator.Value(), 1);
    // Twelve frames make 1.2 s, enough to outlast the one-second ease and to show that the value
    // then rests at its target.
    const std::vector<float> shown = Shown(12);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Six linear steps of 0.1 give 0.6, or 0.5 if the first frame only starts the tween. The
    // tolerance of 0.11 accepts both and also absorbs float rounding.
    EXPECT_NEAR(shown.at(5), 0.5f, 0.11f) << "half way after half the second";
    EXPECT_FLOAT_EQ(shown.back(), 1);
    EXPECT_EQ(filled, 1);
}

TEST_F(FloatAnimator, ANewTargetStartsFromWhatIsShownAndOnlyExactlyOneCountsAsFull) {
    animator.SetValue(1);
    // Stops about half way through the first tween, so the value has clearly left 0 but has not
    // reached 1.
    Shown(5);
    const float reached = animator.currentValue;
    animator.SetValue(0.5f);
    const std::vector<float> shown = Shown(12);
    // One frame may move the value by 0.1 at most at the first tween's pace, so 0.11 allows a step
    // on from the value reached but not a restart from 0.
    EXPECT_NEAR(shown.front(), reached, 0.11f) << "no jump back to the start";
    EXPECT_FLOAT_EQ(shown.back(), 0.5f);
    EXPECT_EQ(filled, 0) << "the first tween was dropped, and 0.5 is not full";
}

TEST_F(FloatAnimator, ForcingJumpsAtOnceAndTellsAboutAFullValue) {
    animator.SetValue(0.2f);
    // Comes while the tween towards 0.2 is still pending, so the force has to cancel that tween as
    // well as set the value.
    animator.ForceValue(1);
    EXPECT_FLOAT_EQ(animator.currentValue, 1);
    EXPECT_EQ(filled, 1);
    // Longer than the cancelled tween's full second: had it survived, the value would now be 0.2.
    Shown(12);
    EXPECT_FLOAT_EQ(animator.currentValue, 1) << "the dropped tween does not come back";
    EXPECT_EQ(filled, 1);
    // Forcing a value just below one must not count as full, so the count stays at the one from
    // before.
    animator.ForceValue(0.99f);
    EXPECT_EQ(filled, 1);
}

TEST_F(FloatAnimator, OnRealTimeItFillsWhileTheGameClockStands) {
    // Stops scaled time for both animators; they differ only in the clock they read.
    Platform::Time::SetTimeScale(0);
    auto& realTime = Platform::CreateObject("RealTime").AddComponent<SimpleFloatAnimator>();
    realTime.SetUseUnscaledTime(true);
    realTime.SetValue(1);
    animator.SetValue(1);
    Shown(12);
    EXPECT_FLOAT_EQ(realTime.currentValue, 1);
    // Zero scaled seconds have passed in the twelve frames, so this one has not left its start
    // even though it was given the same target.
    EXPECT_FLOAT_EQ(animator.currentValue, 0);
}

TEST_F(FloatAnimator, ItsTweenEndsQuietlyWithItsObject) {
    animator.SetValue(1);
    Shown(3);
    Platform::Destroy(animator.GetObject());
    // Frames is used here instead of Shown because Shown reads animator.currentValue, and the
    // animator has been destroyed with its object. The twelve frames run past the moment at which
    // the tween would have reported a full value.
    Frames(12);
    EXPECT_EQ(filled, 0);
}

// ---- the status bar ---------------------------------------------------------------------------

struct BarCase {
    const char* name;
    // True makes the slider's stretched rect the bar; false makes it the 10 wide child, which the
    // slider has to widen itself.
    bool ownRect;
    // A flipped bar keeps its right edge and shrinks from the left, so a quarter lies at 300 to
    // 400 instead of 0 to 100.
    bool flipped;
    float value;
    float left; // canvas units from the track's left edge
    float right;
};

// GoogleTest finds this operator when it prints a parameter, so a failing case is reported by name
// instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const BarCase& c) {
    return out << c.name;
}

// A 400 wide track; the bar is the slider's own rect inside it, or a child of a slider that fills it.
class StatusBar : public GuiFixture, public ::testing::WithParamInterface<BarCase> {
protected:
    // The three objects are initialised in the order they are declared, and each is the parent of
    // the next, so this order has to stay.
    Platform::Object& track = Platform::CreateObject("Track", gui.ScreensContainer());
    Platform::Object& sliderObject = Platform::CreateObject("Slider", &track);
    Platform::Object& child = Platform::CreateObject("Fill", &sliderObject);

    StatusBar() {
        Platform::RectTransform::Of(track).sizeDelta = {400, 40};
        Platform::RectTransform::Of(sliderObject).Stretch();
        Platform::RectTransform::Of(child).sizeDelta = {10, 40};
        // Inactive until the slider component has its fields. The slider measures its track when
        // it wakes, so activating it first would leave it with no bar to measure.
        sliderObject.SetActive(false);
    }

    StatusSlider& Make(bool ownRect, bool flipped) {
        // Call once per test, since each call adds another StatusSlider to the same object.
        // Activation comes last so that the slider wakes with its bar and direction already set.
        auto& slider = sliderObject.AddComponent<StatusSlider>();
        slider.fillObject = &Platform::RectTransform::Of(ownRect ? sliderObject : child);
        slider.flipedAxis = flipped;
        sliderObject.SetActive(true);
        return slider;
    }

    // The bar's edges in canvas units from the track's left edge, measured on screen.
    std::pair<float, float> Edges(const StatusSlider& slider) const {
        const Platform::PixelRect trackRect = Platform::RectTransform::Of(track).Rect();
        const Platform::PixelRect bar = slider.fillObject->Rect();
        // Pixels per canvas unit, which makes the result independent of the screen's scale. If the
        // track measures 800 pixels, the unit is 2, and a bar 200 pixels wide at its left edge
        // gives 0 and 100.
        const float unit = trackRect.width / 400;
        return {(bar.x - trackRect.x) / unit, (bar.x + bar.width - trackRect.x) / unit};
    }
};

TEST_P(StatusBar, ShowsItsValueAsAShareOfTheFullWidth) {
    // Only the TEST_P body may call GetParam. The TEST_F tests on this same fixture run without a
    // parameter, and GoogleTest fails a call made there.
    const BarCase& c = GetParam();
    StatusSlider& slider = Make(c.ownRect, c.flipped);
    EXPECT_FLOAT_EQ(slider.maxWidth, 400) << "the width of what the bar lies in";
    const auto [fullLeft, fullRight] = Edges(slider);
    EXPECT_NEAR(fullLeft, 0, 1e-3) << "it starts full";
    EXPECT_NEAR(fullRight, 400, 1e-3);
    // Forced rather than set, so the edges can be measured without stepping any frames.
    slider.ForceValue(c.value);
    const auto [left, right] = Edges(slider);
    EXPECT_NEAR(left, c.left, 1e-3);
    EXPECT_NEAR(right, c.right, 1e-3);
}

// Expected edges follow from the value times 400, clamped to the track: 0.25 gives a width of 100,
// 1.5 is held at 400, and -0.5 is held at 0. A flipped bar of no width collapses onto the right
// edge, hence 400 for both its edges.
INSTANTIATE_TEST_SUITE_P(Bars, StatusBar,
                         ::testing::Values(BarCase{"OwnRectQuarter", true, false, 0.25f, 0, 100},
                                           BarCase{"OwnRectFlippedQuarter", true, true, 0.25f, 300, 400},
                                           BarCase{"ChildQuarter", false, false, 0.25f, 0, 100},
                                           BarCase{"ChildFlippedQuarter", false, true, 0.25f, 300, 400},
                                           BarCase{"ChildEmpty", false, false, 0, 0, 0},
                                           BarCase{"OverfullStaysWithinTheTrack", false, false, 1.5f, 0, 400},
                                           BarCase{"BelowEmptyStaysWithinTheTrack", true, true, -0.5f, 400,
                                                   400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusBar, TheBarIsDrawnAsItsValueEases) {
    StatusSlider& slider = Make(false, false);
    // The bar begins full at 400, so easing to 0 moves its right edge leftwards.
    slider.SetValue(0);
    Frames(5);
    // Five frames of 0.1 s are half of a one-second ease, which puts the edge near 200. The wide
    // bounds only require that it is neither still full nor already empty.
    const float halfWay = Edges(slider).second;
    EXPECT_GT(halfWay, 100);
    EXPECT_LT(halfWay, 300);
    Frames(8);
    EXPECT_NEAR(Edges(slider).second, 0, 1e-3);
}

TEST_F(StatusBar, AnUnpreparedBarIsPreparedBeforeItIsForced) {
    auto& slider = sliderObject.AddComponent<StatusSlider>();
    // Activated with no fillObject on purpose, so the slider wakes without being able to measure
    // anything.
    sliderObject.SetActive(true);
    EXPECT_FLOAT_EQ(slider.maxWidth, 0) << "without a bar there is nothing to measure";
    slider.fillObject = &Platform::RectTransform::Of(child);
    // The force has to measure the track first: with maxWidth still at 0, half the value would
    // give a bar of no width instead of 200.
    slider.ForceValue(0.5f);
    EXPECT_FLOAT_EQ(slider.maxWidth, 400);
    EXPECT_NEAR(Edges(slider).second, 200, 1e-3);
}

// ---- the plain and the progress screens -------------------------------------------------------

class Screens : public GuiFixture {
protected:
    std::vector<std::string> heard;

    void Listen(Vog::Gui::SigleScreenEvent& event, const std::string& name,
                const Vog::Gui::SingleScreen& expected) {
        // The lambda copies the name but keeps a reference to the expected screen, so that screen
        // has to live as long as the event can fire. Screens are compared by address, and a wrong
        // sender changes the text noted, which makes the final list comparison fail.
        event.Add([this, name, &expected](Vog::Gui::SingleScreen& screen) {
            heard.push_back(name + (&screen == &expected ? "" : " from another screen"));
        });
    }
};

TEST_F(Screens, EachHookOfThePlainScreenRaisesItsEventWithTheScreen) {
    auto& screen = Make<Vog::Gui::GenericSingleScreen>("SingleScreen.Plain", gui.ScreensContainer());
    // Needed only so that the watched screen has something to give way to; leaving happens when
    // another screen is opened.
    auto& other = Make<Vog::Gui::SingleScreen>("SingleScreen.Other", gui.ScreensContainer());
    auto& popup = Make<Vog::Gui::Popup>("Popup.Over", gui.PopupsContainer());
    Listen(screen.onBeforeEnter, "BeforeEnter", screen);
    Listen(screen.onAfterEnter, "AfterEnter", screen);
    Listen(screen.onBeforeLeave, "BeforeLeave", screen);
    Listen(screen.onAfterLeave, "AfterLeave", screen);
    Listen(screen.onAfterResolutionChanged, "AfterResolutionChanged", screen);
    Listen(screen.onFocusLostRefresh, "FocusLostRefresh", screen);
    Listen(screen.onFocusRetrievedRefresh, "FocusRetrievedRefresh", screen);

    gui.Open(screen);
    // A popup over the screen takes its focus without making it leave, which is why the expected
    // list has no leave events at this point. Closing the popup gives the focus back.
    gui.OpenPopup(popup);
    Frames(2);
    gui.ClosePopup();
    Frames(2);
    // Called directly, since the test does not change the resolution. The two frames before it let
    // the popup finish closing, so its place in the order is fixed.
    screen.BaseAfterResolutionChanged();
    gui.Open(other);
    Frames(2);
    // One comparison covers the order, the absence of repeats and, through the names noted, the
    // sender of each event.
    EXPECT_EQ(heard, (std::vector<std::string>{"BeforeEnter", "AfterEnter", "FocusLostRefresh",
                                               "FocusRetrievedRefresh", "AfterResolutionChanged",
                                               "BeforeLeave", "AfterLeave"}));
}

class ProgressScreen : public WithContent {
protected:
    // Declared first because the bar and label objects below are created as children of this
    // screen.
    Vog::Gui::SingleProgressBarScreen& screen =
        Make<Vog::Gui::SingleProgressBarScreen>("SingleScreen.Loading", gui.ScreensContainer());
    Vog::Gui::SingleScreen& next = Make<Vog::Gui::SingleScreen>("SingleScreen.Next", gui.ScreensContainer());
    Platform::Object& barObject = Platform::CreateObject("ProgressBar", &screen.GetObject());
    Platform::Slider& bar = barObject.AddComponent<Platform::Slider>();
    Platform::Object& labelObject = Platform::CreateObject("TextApplier.Status", &screen.GetObject());
    Vog::Gui::TextApplier* label = nullptr;

    ProgressScreen() {
        // The label child is in place before the TextApplier is added to its parent, so the
        // applier does not wake on a node without a text.
        Platform::CreateObject("Text.White", &labelObject).AddComponent<Platform::Label>();
        label = &labelObject.AddComponent<Vog::Gui::TextApplier>();
        screen.progressBar = &bar;
        screen.progressLabel = label;
        screen.loadingText = "{Continue}";
        screen.loadedText = "{Ok}";
    }
};

TEST_F(ProgressScreen, OpensEmptyOnARangeOfZeroToOneSayingLoadingAndLeavesSayingLoaded) {
    // A range and value that opening has to overwrite; with 0, 1 and 0 here the checks below would
    // pass even if opening did nothing.
    bar.minValue = 2;
    bar.maxValue = 10;
    bar.SetValue(7);
    gui.Open(screen);
    EXPECT_FLOAT_EQ(bar.minValue, 0);
    EXPECT_FLOAT_EQ(bar.maxValue, 1);
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    EXPECT_EQ(label->Text(), Vog::Managers::I18n::Instance().Translate("{Continue}"));
    // Guards the line above: if no translation were loaded and Translate returned the key, that
    // comparison would hold without proving anything.
    EXPECT_NE(label->Text(), "{Continue}");

    screen.SetProgress(0.6f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.6f);
    gui.Open(next);
    // Checked before any frame runs, so the loaded text has to be set as the screen starts to
    // leave, while it can still be seen.
    EXPECT_EQ(label->Text(), Vog::Managers::I18n::Instance().Translate("{Ok}"));
    // The bar is emptied only once the leave has run its course, hence the frames before this
    // check.
    Frames(2);
    EXPECT_FLOAT_EQ(bar.Value(), 0) << "left screens are reset";
}

// ---- content sprites and canvas parameters ----------------------------------------------------

// Content/GuiContentData.json gives the Error slot the art "icon_error".
TEST_F(WithContent, AnImageShowsTheSpriteContentGivesItsSlotEachTimeItIsEnabled) {
    Platform::Object& object = Platform::CreateObject("Icon");
    auto& image = object.AddComponent<Platform::Image>();
    // No slot is named here, so this relies on the component's default slot being Error.
    auto& sprite = object.AddComponent<Vog::Gui::GuiSprite>();
    EXPECT_EQ(image.sprite, "icon_error");
    // A foreign value, so that the next check can pass only if enabling the object writes the
    // sprite again.
    image.sprite = "something_else";
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(image.sprite, "icon_error");

    Platform::Object& other = Platform::CreateObject("Other");
    auto& otherImage = other.AddComponent<Platform::Image>();
    // Takes effect at once: the new image gets the sprite without the object being disabled and
    // enabled.
    sprite.SetImage(&otherImage);
    EXPECT_EQ(otherImage.sprite, "icon_error");
}

TEST_F(GuiFixture, ASlotContentDoesNotGiveLeavesTheImageAsItWasAndWarns) {
    // Whatever content an earlier test pointed at, this one has none.
    Platform::Resources::SetContentRoot({});
    // Cleared after the root is emptied, because content cached by an earlier test would otherwise
    // still supply a sprite.
    Vog::Managers::ContentManager::ClearCacheForTesting();
    Platform::Object& object = Platform::CreateObject("Icon");
    auto& image = object.AddComponent<Platform::Image>();
    image.sprite = "authored";
    // The sprite name set beforehand must survive, so the update may not blank the image when it
    // finds no content.
    object.AddComponent<Vog::Gui::GuiSprite>().UpdateImage(Vog::Gui::GuiSprites::Error);
    EXPECT_EQ(image.sprite, "authored");
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Warning, "GuiSprite: no GUI content data, so no sprite for Error"));
    // Drops whatever this test left in the cache, so that a later test looks its content up
    // afresh.
    Vog::Managers::ContentManager::ClearCacheForTesting();
}

TEST_F(WithContent, ThePrivacyDialogShowsTheErrorSlotsSprite) {
    // The dialog's nodes come from this layout, so it has to be loaded before the dialog is opened
    // and searched for WithImage.
    gui.LoadLayout("GenericMsgBox");
    gui.Open(Make<Vog::Gui::SingleScreen>("SingleScreen.Under", gui.ScreensContainer()));
    gui.OpenPrivacyPolicyDialog();
    Frames(10);
    auto* icon = gui.GetCurrentDialog()->GetElemByName<Platform::Image>("WithImage");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetObject().ActiveInHierarchy());
    EXPECT_EQ(icon->sprite, "icon_error");
}

// The interface's own canvas follows the phone's match of 1 (height); a canvas that fixes its match
// keeps its authored 0.5.
TEST_F(GuiFixture, ACanvasThatFixesItsMatchKeepsItWhenTheScalersArePrepared) {
    Platform::Object& fixed = Platform::CreateObject("FixedCanvas", &gui.GetObject());
    auto& fixedScaler = fixed.AddComponent<Platform::CanvasScaler>();
    // An authored value different from both 1 and 0.2, so a change by either call below would
    // show.
    fixedScaler.matchWidthOrHeight = 0.5f;
    fixed.AddComponent<Vog::Gui::GuiCanvasParameters>().fixedCanvasScalerMatch = true;
    Platform::Object& loose = Platform::CreateObject("LooseCanvas", &gui.GetObject());
    auto& looseScaler = loose.AddComponent<Platform::CanvasScaler>();
    looseScaler.matchWidthOrHeight = 0.5f;
    loose.AddComponent<Vog::Gui::GuiCanvasParameters>();

    gui.PrepareCanvasScalers(false);
    EXPECT_FLOAT_EQ(fixedScaler.matchWidthOrHeight, 0.5f);
    EXPECT_FLOAT_EQ(looseScaler.matchWidthOrHeight, 1);
    // The flag selects the match given to canvases that do not fix their own: 1 for false and 0.2
    // for true. Calling it both ways shows that the loose canvas follows each time and the fixed
    // one neither time.
    gui.PrepareCanvasScalers(true);
    EXPECT_FLOAT_EQ(fixedScaler.matchWidthOrHeight, 0.5f);
    EXPECT_FLOAT_EQ(looseScaler.matchWidthOrHeight, 0.2f);
}

// ---- as layouts give them ---------------------------------------------------------------------

class Layouts : public WithContent {
protected:
    // One loader per test, so its error list starts empty.
    Vog::Gui::GuiLayoutLoader loader{Vog::Gui::GuiComponentRegistry::Default()};

    Platform::Object* Build(const char* json) {
        // The path is not opened, since the JSON is passed in; it only becomes the prefix of the
        // messages that Reported looks for.
        return loader.Build(Platform::Json::parse(json), "gui/Test.json", *gui.ScreensContainer());
    }
    bool Reported(const std::string& message) const {
        // Matches the whole message, not a part of it, so a change in the wording or in the node
        // path breaks the tests.
        return std::find(loader.Errors().begin(), loader.Errors().end(), message) != loader.Errors().end();
    }
};

TEST_F(Layouts, ALayoutBuildsTheSwappersBarsScreensAndSpritesItNames) {
    // References are given by node name, and the screen names ProgressBar and TextApplier.Status
    // before its children are listed, so they can be resolved only after the whole tree is read. A
    // fill of "." means the node itself, which makes Health its own bar inside the 400 wide Track.
    Platform::Object* root = Build(R"({"name": "SingleScreen.Loading", "components": [
          {"type": "SingleProgressBarScreen", "loadingText": "{Continue}", "loadedText": "{Ok}",
           "progressBar": "ProgressBar", "progressLabel": "TextApplier.Status"},
          {"type": "GuiCanvasParameters", "fixedCanvasScalerMatch": true}],
        "children": [
          {"name": "ProgressBar", "components": [{"type": "Slider"}]},
          {"name": "TextApplier.Status", "components": [{"type": "TextApplier", "text": ""}]},
          {"name": "Icon", "components": [{"type": "Image"}, {"type": "GuiSprite", "spriteTypeToSet": "Error"}]},
          {"name": "Track", "rect": {"size": [400, 40]}, "children": [
            {"name": "Health", "rect": {"anchors": [0, 0, 1, 1]}, "components": [
              {"type": "Image"},
              {"type": "StatusSlider", "fill": ".", "flipedAxis": true, "startValue": 0.5, "duration": 0.5,
               "easeType": "easeOutQuad", "useUnscaledTime": true, "onFullFilled": "Next"}]}]},
          {"name": "VogButton.Music", "components": [
            {"type": "Image"},
            {"type": "VogSpriteSwapper", "sprites": [{"normalState": "music", "pressedState": "music_pressed"},
                                                     {"normalState": "music_off"}]},
            {"type": "VogImageColorSwapper", "spriteContainer": "Glow", "currentIdx": 1,
             "colors": [{"normalState": "#ffffff"}, {"normalState": "#ff0000", "lockedState": "#808080"}]},
            {"type": "VogTextApplierSwapper", "textContainer": "TextApplier.Caption",
             "states": [{"normalState": "Nunito", "pressedState": "AveriaLibre_700_White"}]},
            {"type": "VogTextApplierColorSwapper", "textContainer": "TextApplier.Caption",
             "colors": [{"normalState": "#00ff00"}]},
            {"type": "VogButton"}],
           "children": [{"name": "Glow", "components": [{"type": "Image"}]},
                        {"name": "TextApplier.Caption", "components": [{"type": "TextApplier", "text": "Music"}]}]}]})");
    ASSERT_NE(root, nullptr);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(loader.Errors().empty()) << loader.Errors().front();

    auto* screen = root->GetComponent<Vog::Gui::SingleProgressBarScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->loadingText, "{Continue}");
    EXPECT_EQ(screen->progressBar.Get(), root->Find("ProgressBar")->GetComponent<Platform::Slider>());
    EXPECT_EQ(screen->progressLabel.Get(),
              root->Find("TextApplier.Status")->GetComponent<Vog::Gui::TextApplier>());
    EXPECT_TRUE(root->GetComponent<Vog::Gui::GuiCanvasParameters>()->FixedCanvasScalerMatch());
    EXPECT_EQ(root->Find("Icon")->GetComponent<Platform::Image>()->sprite, "icon_error");

    Platform::Object& health = *root->Find("Track/Health");
    auto& slider = *health.GetComponent<StatusSlider>();
    EXPECT_FLOAT_EQ(slider.maxWidth, 400);
    EXPECT_FLOAT_EQ(slider.currentValue, 0.5f);
    EXPECT_TRUE(slider.flipedAxis);
    EXPECT_EQ(slider.easeType, Platform::Ease::easeOutQuad);
    // A start value of 0.5 on a flipped bar of 400 leaves the left 200 empty, so the left edge is
    // inset by 200.
    EXPECT_NEAR(Platform::RectTransform::Of(health).OffsetMin().x, 200, 1e-3)
        << "half the track, from the right";
    int nexts = 0;
    // Set after the layout was built, so the bar's "Next" has to reach the action the screen holds
    // when the bar fills, not one fixed at load time.
    screen->SetNextAction([&nexts] { ++nexts; });
    slider.ForceValue(1);
    EXPECT_EQ(nexts, 1) << "a full bar runs the screen's Next";

    Platform::Object& music = *root->Find("VogButton.Music");
    auto& button = *music.GetComponent<VogButton>();
    Frames(1);
    EXPECT_EQ(music.GetComponent<Platform::Image>()->sprite, "music");
    // currentIdx 1 starts the colour swapper on its second set, whose normal colour #ff0000 is
    // red. The sprite swapper names no index and starts on its first set, "music".
    EXPECT_EQ(music.Find("Glow")->GetComponent<Platform::Image>()->color, (Platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(music.GetComponent<Platform::Image>()->color, Platform::Color::White())
        << "the container was known when the swapper woke: the button's own image kept its colour";
    auto& caption = *music.Find("TextApplier.Caption")->GetComponent<Vog::Gui::TextApplier>();
    EXPECT_EQ(caption.fontStyle, Vog::Gui::GuiFontStyle::Nunito);
    // One press moves all the swappers on the button: the sprite and the font style have a pressed
    // state, while both colour swappers fall back to their normal colour.
    button.OnPointerDown({});
    EXPECT_EQ(music.GetComponent<Platform::Image>()->sprite, "music_pressed");
    EXPECT_EQ(music.Find("Glow")->GetComponent<Platform::Image>()->color, (Platform::Color{1, 0, 0, 1}))
        << "a colour left out is the normal one";
    EXPECT_EQ(caption.fontStyle, Vog::Gui::GuiFontStyle::AveriaLibre_700_White);
    // Green comes from the colour swapper's #00ff00 and has to outlast the switch of font style
    // made by the same press.
    EXPECT_EQ(caption.Texts().front()->color, (Platform::Color{0, 1, 0, 1}));
    button.SetLockedState();
    EXPECT_EQ(music.Find("Glow")->GetComponent<Platform::Image>()->color,
              (Platform::Color::FromHex("#808080").value()));
    // The second sprite set gives only a normal state. The button is still locked here, so
    // "music_off" also shows that a missing locked sprite falls back to the normal one.
    music.GetComponent<Vog::Gui::VogSpriteSwapper>()->SwitchType(1);
    EXPECT_EQ(music.GetComponent<Platform::Image>()->sprite, "music_off");
}

TEST_F(Layouts, APlainScreenRunsTheActionsItsHooksName) {
    Platform::Object* root = Build(R"({"name": "SingleScreen.Plain", "components": [
          {"type": "GenericSingleScreen", "onAfterEnter": "Next", "onBeforeLeave": "Teleport"}]})");
    // An unknown action name costs only that one hook; the tree is still returned and its other
    // hook is connected.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Reported(
        "gui/Test.json: SingleScreen.Plain: GenericSingleScreen.onBeforeLeave: no action 'Teleport'"));
    auto& screen = *root->GetComponent<Vog::Gui::GenericSingleScreen>();
    int nexts = 0;
    screen.SetNextAction([&nexts] { ++nexts; });
    gui.Open(screen);
    Frames(2);
    EXPECT_EQ(nexts, 1) << "the right name still works";
}

TEST_F(Layouts, WrongPiecesAndStateSetsNameTheirFileNodeAndField) {
    // Each piece is wrong in its own way: Plain exists but has no Slider, Nowhere does not exist,
    // the sprites are an object instead of a list, and the state sets hold a bad colour, an
    // unknown key and an unknown style.
    Platform::Object* root = Build(R"({"name": "SingleScreen.Broken", "components": [
          {"type": "SingleProgressBarScreen", "progressBar": "Plain", "progressLabel": "Nowhere"}],
        "children": [{"name": "Plain"},
                     {"name": "VogButton.Odd", "components": [
                       {"type": "Image"},
                       {"type": "VogSpriteSwapper", "sprites": {"normalState": "x"}},
                       {"type": "VogImageColorSwapper", "colors": [{"normalState": "red", "glowState": "#ffffff"}]},
                       {"type": "VogTextApplierSwapper", "states": [{"normalState": "Comic"}]},
                       {"type": "VogButton"}]}]})");
    ASSERT_NE(root, nullptr);
    // Checks that each message is present, not their order or that there are no others.
    for (const char* message :
         {"gui/Test.json: SingleScreen.Broken: SingleProgressBarScreen.progressBar: no Slider on Plain",
          "gui/Test.json: SingleScreen.Broken.progressLabel: no node named Nowhere in the layout",
          "gui/Test.json: SingleScreen.Broken/VogButton.Odd: VogSpriteSwapper.sprites: expected a list of "
          "state sets, "
          "got {\"normalState\":\"x\"}",
          "gui/Test.json: VogButton.Odd.colors.normalState: expected a colour like \"#ffcc00\" or "
          "\"#ffcc0080\", got "
          "\"red\"",
          "gui/Test.json: VogButton.Odd.colors.glowState: unknown property",
          "gui/Test.json: VogButton.Odd.states.normalState: unknown value 'Comic'"}) {
        EXPECT_TRUE(Reported(message)) << message;
    }
    // The screen and the button still stand, and pressing the button breaks nothing.
    auto* screen = root->GetComponent<Vog::Gui::SingleProgressBarScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->progressBar.Get(), nullptr);
    // The reference stayed null after the failed lookup, so setting progress has to cope with a
    // screen that has no bar.
    screen->SetProgress(0.5f);
    // Nothing is expected of the result; the test passes if the swappers with rejected states get
    // through the press.
    root->Find("VogButton.Odd")->GetComponent<VogButton>()->OnPointerDown({});
}

} // namespace
} // namespace GuiTest
