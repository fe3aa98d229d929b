/*
 * Drives a GuiManager through screen, popup and dialog changes and checks who is current, which
 * state each element ends in and who may take input. Elements come from Make closed and inactive,
 * a request starts the hand-over, and stepping frames lets exits and entries run out before the
 * checks. The parameterised suite runs the same hand-overs with instant and with animated
 * elements, while the timing suite counts frames to look into the middle of one. The back tests
 * send Escape through the input backend, so they cover the routing as well as the closing.
 */
#include "GuiFixture.h"

#include "framework/gui/GuiElement.h"

#include <functional>
#include <string>
#include <vector>

namespace GuiTest {
namespace {

using Vog::Gui::Dialog;
using Vog::Gui::ElemState;
using Vog::Gui::GuiElement;
using Vog::Gui::Popup;
using Vog::Gui::SingleScreen;

// A screen that counts its entries.
class CountingScreen : public SingleScreen {
public:
    int beforeEnters = 0;
    int afterEnters = 0;
    void BeforeEnter() override { ++beforeEnters; }
    void AfterEnter() override { ++afterEnters; }
};

// The parameter is the animation length in seconds. At 0 Make adds no UiAnimations, so each test
// body has to hold both for changes that finish inside the call and for those that need frames.
class HandOver : public GuiFixture, public ::testing::WithParamInterface<float> {
protected:
    float Animation() const { return GetParam(); }
    // Long enough for every animation of these tests to end.
    void Settle() { Frames(20); }

    // These initialisers run after the base fixture is built, so gui and its containers exist by
    // then. GetParam is static in GoogleTest, which is why Animation() can be used this early.
    CountingScreen& a = Make<CountingScreen>("SingleScreen.A", gui.ScreensContainer(), Animation());
    CountingScreen& b = Make<CountingScreen>("SingleScreen.B", gui.ScreensContainer(), Animation());
    Popup& p1 = Make<Popup>("Popup.P1", gui.PopupsContainer(), Animation());
    Popup& p2 = Make<Popup>("Popup.P2", gui.PopupsContainer(), Animation());
    Dialog& dialog = Make<Dialog>("Dialog.D", gui.DialogsContainer(), Animation());
};

// Being stackable is what puts a on the stack when b replaces it. The stack holds the name without
// its kind, so "SingleScreen.A" is listed as "A".
TEST_P(HandOver, ScreenOverScreenClosesTheOldOneAndStacksIt) {
    a.stackable = true;
    gui.Open(a);
    Settle();
    int followUps = 0;
    gui.Open(b, [&followUps] { ++followUps; });
    Settle();

    EXPECT_EQ(gui.GetCurrent(), &b);
    EXPECT_TRUE(b.IsInState(ElemState::Open));
    EXPECT_TRUE(a.IsInState(ElemState::Closed));
    EXPECT_FALSE(a.GetObject().ActiveSelf());
    EXPECT_EQ(gui.ScreenStackNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(followUps, 1);
    // A request left pending here would make the manager refuse the next screen.
    EXPECT_EQ(gui.ElemToOpen.Get(), nullptr);
}

TEST_P(HandOver, PopupOverPopupClosesTheFirstAndKeepsTheScreenFrozenInBetween) {
    gui.Open(a);
    Settle();
    gui.OpenPopup(p1);
    Settle();
    gui.OpenPopup(p2);
    // Checked before any frame runs: in the animated run p1 is still on its way out, and the
    // screen must not become usable in that gap.
    EXPECT_FALSE(a.IsInteractable());
    Settle();

    EXPECT_EQ(gui.GetCurrentPopup(), &p2);
    EXPECT_TRUE(p1.IsInState(ElemState::Closed));
    EXPECT_TRUE(p2.IsInState(ElemState::Open));
    EXPECT_FALSE(a.IsInteractable());
    EXPECT_TRUE(gui.IsActiveBluringOverlay);
}

// A dialog does not replace the popup, which stays current. It only loses its interactable flag,
// and closing the dialog has to give that back.
TEST_P(HandOver, DialogOverPopupTakesTheFocusAndGivesItBackOnClosing) {
    gui.Open(a);
    Settle();
    gui.OpenPopup(p1);
    Settle();
    gui.OpenDialog(dialog, false);
    Settle();

    EXPECT_EQ(gui.GetCurrentDialog(), &dialog);
    EXPECT_EQ(gui.GetCurrentPopup(), &p1);
    EXPECT_FALSE(p1.GroupController()->interactable);

    gui.CloseDialog();
    Settle();
    EXPECT_EQ(gui.GetCurrentDialog(), nullptr);
    EXPECT_TRUE(p1.GroupController()->interactable);
    EXPECT_TRUE(dialog.IsInState(ElemState::Closed));
}

// With animations, three exits and one entry of 0.3 s one after another take about 1.2 s, which
// fits in the 2 s of Settle.
TEST_P(HandOver, OpeningAScreenClosesDialogThenPopupThenTheOldScreen) {
    a.stackable = true;
    gui.Open(a);
    Settle();
    gui.OpenPopup(p1);
    Settle();
    gui.OpenDialog(dialog, false);
    Settle();
    gui.Open(b);
    Settle();

    EXPECT_EQ(gui.GetCurrent(), &b);
    EXPECT_EQ(gui.GetCurrentPopup(), nullptr);
    EXPECT_EQ(gui.GetCurrentDialog(), nullptr);
    for (const GuiElement* closed : std::vector<const GuiElement*>{&a, &p1, &dialog}) {
        EXPECT_TRUE(closed->IsInState(ElemState::Closed)) << closed->GetObject().Name();
    }
    EXPECT_EQ(gui.ScreenStackNames(), std::vector<std::string>{"A"});
}

// The count of 2 is one entry from each Open. The follow-up belongs to the second call alone, and
// the screen must not stack itself when it is its own successor.
TEST_P(HandOver, ReopeningTheCurrentScreenRunsItsWholeEntryAgain) {
    int followUps = 0;
    gui.Open(a);
    Settle();
    gui.Open(a, [&followUps] { ++followUps; });
    Settle();

    EXPECT_EQ(a.beforeEnters, 2);
    EXPECT_EQ(a.afterEnters, 2);
    EXPECT_EQ(followUps, 1);
    EXPECT_TRUE(gui.ScreenStackNames().empty());
}

// The lambda supplies the test name suffix, which must be unique per value: 0.0 gives Instant and
// 0.3 gives Animated.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutAnimations, HandOver, ::testing::Values(0.0f, 0.3f),
                         [](const auto& info) { return info.param > 0 ? "Animated" : "Instant"; });

class HandOverTiming : public GuiFixture {};

// The screen is already current while its entry still runs, so the refused call returns a. The 20
// frames afterwards show that b was dropped, not queued for later.
TEST_F(HandOverTiming, AScreenRequestIsRefusedWhileAnotherElementOpens) {
    auto& a = Make<SingleScreen>("SingleScreen.A", gui.ScreensContainer(), 0.3f);
    auto& b = Make<SingleScreen>("SingleScreen.B", gui.ScreensContainer(), 0.3f);
    gui.Open(a);
    EXPECT_EQ(gui.ElemToOpen.Get(), &a);

    EXPECT_EQ(gui.Open(b), &a) << "a refusal hands back the current screen";
    Frames(20);
    EXPECT_EQ(gui.GetCurrent(), &a);
    EXPECT_TRUE(b.IsInState(ElemState::Closed));
}

// No frame is stepped here, so a state change put off to the next frame would fail the test.
TEST_F(HandOverTiming, AnElementWithoutAnimationOpensWithinTheCall) {
    auto& a = Make<SingleScreen>("SingleScreen.A", gui.ScreensContainer());
    gui.Open(a);
    EXPECT_TRUE(a.IsInState(ElemState::Open));
    EXPECT_EQ(gui.GetCurrent(), &a);
    EXPECT_TRUE(a.IsInteractable());
}

TEST_F(HandOverTiming, AnAnimatedEntryWaitsItsLengthInRealTime) {
    auto& a = Make<SingleScreen>("SingleScreen.A", gui.ScreensContainer(), 0.5f);
    gui.Open(a);
    // Four frames make 0.4 s of the 0.5 s entry, so the element is still between states. Three
    // more reach 0.7 s, leaving room for a frame of delay.
    Frames(4);
    EXPECT_TRUE(a.IsInState(ElemState::Zombie));
    EXPECT_FALSE(a.IsInteractable());
    Frames(3);
    EXPECT_TRUE(a.IsInState(ElemState::Open));
    EXPECT_TRUE(a.IsInteractable());
}

// The exit lasts 1.0 s and the offset is -0.5 s, so b is due at 0.5 s. Seven frames look at 0.7 s,
// when both are under way, and five more at 1.2 s, when a has gone.
TEST_F(HandOverTiming, ANegativeExitOffsetStartsTheNextScreenBeforeTheOldOneEnds) {
    auto& a = Make<SingleScreen>("SingleScreen.A", gui.ScreensContainer(), 1.0f);
    auto& b = Make<SingleScreen>("SingleScreen.B", gui.ScreensContainer(), 1.0f);
    a.animationWithTransition = b.animationWithTransition = true;
    a.onExitOffset = -0.5f;
    gui.Open(a);
    Frames(12);
    gui.Open(b);
    Frames(7);
    EXPECT_FALSE(b.IsInState(ElemState::Closed)) << "b starts opening half a second before a has gone";
    EXPECT_TRUE(a.GetObject().ActiveSelf());
    Frames(5);
    EXPECT_FALSE(a.GetObject().ActiveSelf());
}

class BackRouting : public GuiFixture {
protected:
    SingleScreen& menu = Make<SingleScreen>("SingleScreen.Menu", gui.ScreensContainer());
    SingleScreen& levels = Make<SingleScreen>("SingleScreen.Levels", gui.ScreensContainer());
    Popup& popup = Make<Popup>("Popup.Pause", gui.PopupsContainer());
    Dialog& dialog = Make<Dialog>("Dialog.Ask", gui.DialogsContainer());

    // Press and release go into separate frames so that a second Back counts as a new key press.
    // One call therefore advances the engine by two frames.
    void Back() {
        backend.Queue(Platform::RawInputEvent{Platform::RawInputEvent::Kind::KeyDown, 0, {}, Platform::Key::Escape, {}});
        Frames(1);
        backend.Queue(Platform::RawInputEvent{Platform::RawInputEvent::Kind::KeyUp, 0, {}, Platform::Key::Escape, {}});
        Frames(1);
    }
};

// Opening levels pushes menu, and Back takes it off again, so the stack ends empty. Levels is not
// stackable and leaves no entry behind.
TEST_F(BackRouting, WalksTheScreenStackBack) {
    menu.stackable = true;
    gui.Open(menu);
    gui.Open(levels);
    Back();
    EXPECT_EQ(gui.GetCurrent(), &menu);
    EXPECT_TRUE(gui.ScreenStackNames().empty());
}

TEST_F(BackRouting, AnEmptyStackIsReportedAndTheScreenStays) {
    gui.Open(menu);
    Back();
    EXPECT_EQ(gui.GetCurrent(), &menu);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Screen stack is empty."));
}

TEST_F(BackRouting, ClosesTheDialogFirstThenThePopup) {
    gui.Open(menu);
    gui.OpenPopup(popup);
    gui.OpenDialog(dialog, false);
    Back();
    EXPECT_EQ(gui.GetCurrentDialog(), nullptr);
    EXPECT_EQ(gui.GetCurrentPopup(), &popup);
    Back();
    EXPECT_EQ(gui.GetCurrentPopup(), nullptr);
    EXPECT_EQ(gui.GetCurrent(), &menu);
}

// Back passes the dialog by and acts on levels, and the return to menu then closes the dialog as
// part of an ordinary screen change.
TEST_F(BackRouting, ADialogThatLeavesItsContextInteractableLetsBackReachTheScreen) {
    dialog.contextInteractable = true;
    menu.stackable = true;
    gui.Open(menu);
    gui.Open(levels);
    gui.OpenDialog(dialog, false);
    Back();
    EXPECT_EQ(gui.GetCurrent(), &menu);
    EXPECT_EQ(gui.GetCurrentDialog(), nullptr) << "the hand-over closes the dialog first";
}

TEST_F(BackRouting, APopupUnderADialogIgnoresBackWhenTheDialogLeavesItAlone) {
    dialog.contextInteractable = true;
    gui.Open(menu);
    gui.OpenPopup(popup);
    gui.OpenDialog(dialog, false);
    Back();
    EXPECT_EQ(gui.GetCurrentPopup(), &popup) << "the popup lost its focus to the dialog";
    EXPECT_EQ(gui.GetCurrentDialog(), &dialog);
}

// The second Back proves that the first was held off by the overlay and not by the popup.
TEST_F(BackRouting, DoesNothingWhileTheWaitingOverlayShows) {
    auto& overlay = Make<Vog::Gui::WaitingOverlayBase>("WaitingOverlay.W", gui.DialogsContainer());
    gui.SetWaitingOverlay(&overlay);
    gui.Open(menu);
    gui.OpenPopup(popup);
    gui.OpenWaitingOverlay();
    Back();
    EXPECT_EQ(gui.GetCurrentPopup(), &popup);
    gui.CloseWaitingOverlay();
    Back();
    EXPECT_EQ(gui.GetCurrentPopup(), nullptr);
}

TEST_F(BackRouting, ANonBackablePopupStays) {
    popup.isBackable = false;
    gui.Open(menu);
    gui.OpenPopup(popup);
    Back();
    EXPECT_EQ(gui.GetCurrentPopup(), &popup);
}

class ForcedElements : public GuiFixture {};

// The popup has a 0.3 s animation, yet it must be current and later closed with no frame in
// between, because the forced calls do not wait for it.
TEST_F(ForcedElements, AForcedCloseLeavesTheElementClosedAndNotCurrent) {
    auto& menu = Make<SingleScreen>("SingleScreen.Menu", gui.ScreensContainer());
    auto& other = Make<SingleScreen>("SingleScreen.Other", gui.ScreensContainer());
    auto& popup = Make<Popup>("Popup.P", gui.PopupsContainer(), 0.3f);
    gui.Open(menu);
    gui.ForceOpenGuiElement(&popup);
    ASSERT_EQ(gui.GetCurrentPopup(), &popup);

    gui.ForceCloseGuiElement(&popup);
    EXPECT_TRUE(popup.IsInState(ElemState::Closed));
    EXPECT_EQ(gui.GetCurrentPopup(), nullptr);
    // With the popup still current, this hand-over would wait for a close that never comes.
    gui.Open(other);
    Frames(10);
    EXPECT_EQ(gui.GetCurrent(), &other);
}

} // namespace
} // namespace GuiTest
