/*
 * Checks the smaller parts of the interface one by one: easing curves, animations, button states,
 * text size, safe area, layout loading, the message box and links. Pure calculations are compared
 * with numbers or formulas worked out here, without an engine. The rest builds objects in code or
 * from JSON, sends them events, steps frames where an animation has to end, and reads the outcome
 * from components, counters or the log. Fixtures that need the game's content set the content root
 * before they load a layout and clear it afterwards.
 */
#include "GuiFixture.h"

#include "framework/gui/GenericMsgBox.h"
#include "framework/gui/GuiAnimators.h"
#include "framework/gui/GuiLayoutLoader.h"
#include "framework/gui/SafeArea.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/managers/I18n.h"
#include "platform/ui/Image.h"
#include "platform/services/Links.h"
#include "platform/services/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace GuiTest {
namespace {

using Platform::Ease;
using Vog::Gui::EasingTypes;
using Vog::Gui::VogButton;
using State = VogButton::BtnState;

// ---- easing -----------------------------------------------------------------------------------

// The curves written out once more, from their formulas, to check the table against.
double OutBounce(double t) {
    const double n = 7.5625;
    const double d = 2.75;
    // Four parabolas that meet at height 1. As n equals d squared, the first reaches 1 at t = 1/d.
    // The second is centred on 1.5/d with a half width of 0.5/d, so it starts and ends at 0.25 +
    // 0.75 = 1, and the later, smaller ones join the same way.
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Works in double and shares no code with EasingTypes, so a mistake in the table cannot hide in
// both places.
double Expected(Ease ease, double t) {
    const double pi = std::numbers::pi;
    // c3 is c1 + 1 and c2 is c1 * 1.525. c4 and c5 are 2 * pi / 3 and 2 * pi / 4.5, the angular
    // steps of the elastic curves.
    const double c1 = 1.70158, c2 = 2.5949095, c3 = 2.70158, c4 = 2.0943952, c5 = 1.3962634;
    switch (ease) {
    case Ease::easeLinear: return t;
    case Ease::easeSmooth: return 3 * t * t - 2 * t * t * t;
    case Ease::easeSpring:
        // Without this exit the formula would end at 1 + 0.4 * sin(8) / exp(5), about 1.0027,
        // which is further from 1 than the tolerance allows.
        if (t >= 1) return t;
        // The first third climbs from 0 to 1 along a cosine, for example to about 0.854 at t =
        // 0.25. After that the curve swings around 1 and dies down, with about 1.104 at t = 0.5.
        if (t < 0.333333) return (1 - std::cos(3 * pi * t)) / 2;
        return 1 + 0.4 * std::sin(8 * ((t - 0.333333) / 0.666667)) / std::exp(5 * ((t - 0.333333) / 0.666667));
    case Ease::easeInSine: return 1 - std::cos(pi * t / 2);
    case Ease::easeOutSine: return std::sin(pi * t / 2);
    case Ease::easeInOutSine: return (1 - std::cos(pi * t)) / 2;
    case Ease::easeInQuad: return t * t;
    case Ease::easeOutQuad: return 1 - (1 - t) * (1 - t);
    // The in-out curves are two halves that meet at 0.5. Here t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875, its mirror image.
    case Ease::easeInOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2) / 2;
    case Ease::easeInCubic: return std::pow(t, 3);
    case Ease::easeOutCubic: return 1 - std::pow(1 - t, 3);
    case Ease::easeInOutCubic: return t < 0.5 ? 4 * std::pow(t, 3) : 1 - std::pow(2 - 2 * t, 3) / 2;
    case Ease::easeInQuart: return std::pow(t, 4);
    case Ease::easeOutQuart: return 1 - std::pow(1 - t, 4);
    case Ease::easeInOutQuart: return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(2 - 2 * t, 4) / 2;
    case Ease::easeInQuint: return std::pow(t, 5);
    case Ease::easeOutQuint: return 1 - std::pow(1 - t, 5);
    case Ease::easeInOutQuint: return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(2 - 2 * t, 5) / 2;
    // The ends are fixed by hand because the power never reaches them: at t = 0 it would give
    // 2^-10, about 0.001, which already exceeds the tolerance.
    case Ease::easeInExpo: return t == 0 ? 0 : std::pow(2, 10 * t - 10);
    case Ease::easeOutExpo: return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::easeInOutExpo:
        return t == 0 ? 0 : t == 1 ? 1 : t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2;
    case Ease::easeInCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::easeOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::easeInOutCirc:
        return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(2 - 2 * t, 2)) + 1) / 2;
    // The back curves leave the range 0 to 1 on purpose. At t = 0.25 this one is at about -0.064,
    // so a clamp in the table would show up as a failure.
    case Ease::easeInBack: return c3 * t * t * t - c1 * t * t;
    case Ease::easeOutBack: return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    case Ease::easeInOutBack:
        return t < 0.5 ? std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2
                       : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
    case Ease::easeInElastic:
        return t == 0 ? 0 : t == 1 ? 1 : -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * c4);
    case Ease::easeOutElastic:
        return t == 0 ? 0 : t == 1 ? 1 : std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
    case Ease::easeInOutElastic:
        return t == 0 ? 0 : t == 1 ? 1 : t < 0.5 ? -std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5) / 2
                                                 : std::pow(2, 10 - 20 * t) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
    // The bounce at the start is the end bounce turned round in both time and value. For t = 0.25,
    // OutBounce(0.75) is about 0.973 and the result about 0.027.
    case Ease::easeInBounce: return 1 - OutBounce(1 - t);
    case Ease::easeOutBounce: return OutBounce(t);
    case Ease::easeInOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // Takes care of Ease::none, which is at its end from the start. A curve added to the enum
    // without a case here is compared with 1 as well and fails unless it is constant.
    default: return 1;
    }
}

// Goes through the enum itself, so a new curve is tested without touching this loop. The five
// points are exact in float, and the tolerance absorbs the single precision and the rounded
// constants.
TEST(Easing, EveryCurveMatchesItsFormulaAtFivePoints) {
    for (const Ease ease : Platform::EnumNames<Ease>::All()) {
        const std::string_view name = Platform::EnumNames<Ease>::ToString(ease);
        for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            EXPECT_NEAR(EasingTypes::GetSingleEase(static_cast<float>(t), ease), Expected(ease, t), 2e-4)
                << name << " at " << t;
        }
    }
}

TEST(Easing, NoneJumpsToTheEndAndTheSpringSettlesOnOne) {
    EXPECT_EQ(EasingTypes::GetSingleEase(0, Ease::none), 1);
    EXPECT_EQ(EasingTypes::GetSingleEase(1, Ease::easeSpring), 1);
    // At 0.45 the swing is 0.4 * sin(1.4) / exp(0.875), about 0.164 above the end value.
    EXPECT_GT(EasingTypes::GetSingleEase(0.45f, Ease::easeSpring), 1.1f) << "it overshoots after a third";
}

TEST(UiAnimationsMath, SpringAndPostMovementFollowTheirFormulas) {
    using Vog::Gui::AnimFunc;
    using Vog::Gui::UiAnimations;
    EXPECT_FLOAT_EQ(UiAnimations::Spring(0, 10, 1), 10);
    // Between 0 and 10 the spring works on the distance of 10, and at 0.6 it has swung slightly
    // under its target, to about 9.97.
    EXPECT_NEAR(UiAnimations::Spring(0, 10, 0.6f), 10 + 10 * 0.4 * std::sin(8 * 0.4003) / std::exp(5 * 0.4003), 1e-3);
    const Platform::Vector3 moved = UiAnimations::InterpolatePostMovement(AnimFunc::springXPostMovement, {1, 2, 3}, 0.2f, {10, 10, 10});
    // A post movement starts from the current value and adds a swing scaled by the given amount: 1
    // + 4 * sin(1.6) / exp(1) is about 2.47. This function moves x alone, so y and z keep their 2
    // and 3.
    EXPECT_NEAR(moved.x, 1 + 0.4 * 10 * std::sin(1.6) / std::exp(1.0), 1e-4);
    EXPECT_EQ(moved.y, 2);
    EXPECT_EQ(moved.z, 3);
    // 8 and 9 lie on either side of the border between ordinary and post movement functions.
    // Reordering or inserting enum values would shift that border.
    EXPECT_TRUE(UiAnimations::IsPostMovementFunction(9));
    EXPECT_FALSE(UiAnimations::IsPostMovementFunction(8));
}

class Animations : public GuiFixture {
protected:
    Platform::Object& object = Platform::CreateObject("Animated");
    UiAnimations& animations = object.AddComponent<UiAnimations>();
};

// The point is applied inside Animate, as no frame is stepped. The action given to Then is not
// called on this path, so callers must not count on it for a zero length. The lower-case "hide"
// also shows that the case of a trigger does not matter.
TEST_F(Animations, AZeroTimePointAppliesAtOnceWithoutPostAction) {
    object.AddComponent<Platform::CanvasGroup>();
    animations.animations = {Fade("Hide", 0, 0.25f)};
    bool posted = false;
    animations.Then([&posted] { posted = true; }).Animate("hide");
    EXPECT_FLOAT_EQ(object.GetComponent<Platform::CanvasGroup>()->alpha, 0.25f);
    EXPECT_FALSE(animations.AnimationIsRunning());
    EXPECT_FALSE(posted);
}

// A misspelt name must leave a trace in the log, and the 0.4 s of the existing animation must stay
// as it was.
TEST_F(Animations, AnUnknownNameInSetAnimationLenghtWarnsAndChangesNothing) {
    animations.animations = {Fade("Show", 0.4f, 1)};
    animations.SetAnimationLenght("Shw", 2);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "no animation Shw"));
    EXPECT_FLOAT_EQ(animations.GetAnimationLength("Show"), 0.4f);
}

// The wrapper waits for its longest animator, and a tie must not make two of them qualify: the
// count has to be 1, not 2. Six frames leave 0.3 s to spare after both have ended.
TEST_F(Animations, OfTwoEquallyLongAnimatorsOnlyTheFirstGetsTheThenAction) {
    Platform::Object& other = Platform::CreateObject("Other");
    auto& second = other.AddComponent<UiAnimations>();
    animations.animations = {Fade("GoOnTrigger", 0.3f, 1)};
    second.animations = {Fade("GoOnTrigger", 0.3f, 1)};
    int thens = 0;
    VogUiAnimationsWrapper wrapper{{&animations, &second}, "Go", {}};
    wrapper.Then([&thens] { ++thens; }).Trigger();
    Frames(6);
    EXPECT_EQ(thens, 1);
}

// ---- buttons ----------------------------------------------------------------------------------

struct PointerCase {
    const char* name;
    std::vector<const char*> events;
    State look;      // the state the companions were last told
    // Kept apart from the look because the two can differ: after "down" and "exit" the button
    // looks normal but still counts as pressed, so that "enter" can show the press again.
    State finalState;
    int clicks;
};

// Stands in for a button's visual companions and keeps the last state it was told, which makes the
// look checkable without images or animations.
class LookRecorder : public Vog::Managers::ComponentWrapper, public Vog::Gui::IVogBtnAdditionalEffects {
public:
    State last = State::normal;
    void ApplyNormalState() override { last = State::normal; }
    void ApplyPressedState() override { last = State::pressed; }
    void ApplySelectedState() override { last = State::selected; }
    void ApplyLockedState() override { last = State::locked; }
};

class ButtonPointers : public GuiFixture, public ::testing::WithParamInterface<PointerCase> {
protected:
    Platform::Object& object = Platform::CreateObject("VogButton.Ok");
    // Declared before the button, so the recorder is already on the object when the button is
    // added.
    LookRecorder& look = object.AddComponent<LookRecorder>();
    VogButton& button = object.AddComponent<VogButton>();
};

TEST_P(ButtonPointers, MoveThroughTheStateMachine) {
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    for (const char* event : GetParam().events) {
        SendToButton(button, event);
    }
    EXPECT_EQ(look.last, GetParam().look);
    EXPECT_EQ(button.CurrentState, GetParam().finalState);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// The sequences cover a full press, dragging out and back, and the states that swallow a click. In
// the last one "off" comes first, so even the later "lock" must leave no mark on look or state.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonPointers,
    ::testing::Values(PointerCase{"Press", {"down", "up", "click"}, State::normal, State::normal, 1},
                      PointerCase{"DragOut", {"down", "exit"}, State::normal, State::pressed, 0},
                      PointerCase{"DragOutAndBackIn", {"down", "exit", "enter"}, State::pressed, State::pressed, 0},
                      PointerCase{"ReleaseOutside", {"down", "exit", "up"}, State::normal, State::normal, 0},
                      PointerCase{"Locked", {"lock", "down", "up", "click"}, State::locked, State::locked, 0},
                      PointerCase{"Selected", {"select", "down", "click"}, State::selected, State::selected, 0},
                      PointerCase{"NonInteractable", {"off", "down", "up", "click", "lock"}, State::normal, State::normal, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ApplyLockedState takes the action that a click runs while locked. The click has to go to exactly
// one of the two listeners, hence the check on both counters.
TEST_F(GuiFixture, ALockedButtonsClickRunsItsLockedActionNotItsEvent) {
    Platform::Object& object = Platform::CreateObject("VogButton.Locked");
    auto& button = object.AddComponent<VogButton>();
    int clicks = 0;
    int lockedClicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    button.ApplyLockedState([&lockedClicks] { ++lockedClicks; });
    button.OnPointerClick(Platform::PointerEventData{});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(lockedClicks, 1);
}

TEST_F(GuiFixture, ANonInteractableButtonShowsItsDimmedOpacity) {
    Platform::Object& object = Platform::CreateObject("VogButton.Dim");
    auto& button = object.AddComponent<VogButton>();
    button.SetInteractable(false);
    // The test adds no CanvasGroup of its own and still expects to find one, enabled, since a
    // disabled group could not dim the button.
    const auto* group = object.GetComponent<Platform::CanvasGroup>();
    EXPECT_TRUE(group->Enabled());
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}

class Bounce : public GuiFixture {
protected:
    Platform::Object& object = Platform::CreateObject("VogButton.Bouncy");
    UiAnimations& animations = object.AddComponent<UiAnimations>();

    // Assembles the chain from the click to the bounce: the animation, the animator that points at
    // it, the default effects, and the button last, when its companions are in place. The object
    // owns them all, and the returned reference is valid as long as it lives.
    VogButton& Build() {
        AnimationPoint point;
        point.time = 0.3f;
        point.scaleAnimation = true;
        point.animFunctionType = Vog::Gui::AnimFunc::springXYPostMovement;
        point.scaleMultiplier = {0.2f, 0.2f};
        animations.animations = {{"Bounce", false, {point}}};
        auto& animator = object.AddComponent<Vog::Gui::VogGuiAnimator>();
        animator.uiAnimator = &animations;
        object.AddComponent<Vog::Gui::VogButtonDefaultEffects>();
        return object.AddComponent<VogButton>();
    }
};

// The click event is held back until the 0.3 s bounce is over, so the counter is still 0 right
// after the pointer event. Six frames cover the wait.
TEST_F(Bounce, TheClickWaitsForTheBounce) {
    VogButton& button = Build();
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    button.OnPointerClick(Platform::PointerEventData{});
    EXPECT_EQ(clicks, 0);
    Frames(6);
    EXPECT_EQ(clicks, 1);
    // The spring is a post movement, which swings around the starting scale and must add nothing
    // that lasts, or a button would grow a little with each click.
    EXPECT_FLOAT_EQ(object.transform.localScale.x, 1) << "the bounce ends where it began";
}

// A disabled animator plays nothing whose end could release the click, so the button has to run it
// directly.
TEST_F(Bounce, AnInactiveAnimatorLetsTheClickHappenAtOnce) {
    VogButton& button = Build();
    animations.SetEnabled(false);
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    button.OnPointerClick(Platform::PointerEventData{});
    EXPECT_EQ(clicks, 1);
}

// ---- text -------------------------------------------------------------------------------------

TEST(TextApplierSize, WithoutALabelCountsHalfTheSizePerVisibleCharacterAndOneSizePerLine) {
    // Tags do not count: "ab" is 2 characters of 20 each, and one line is 40 high.
    EXPECT_EQ(Vog::Gui::TextApplier::CalculateSize("<b>ab</b>", 40), (Platform::Vector2{40, 40}));
    // The width sums the characters of both lines and leaves out the break: 6 * 10 = 60. The
    // height is 2 lines of 20.
    EXPECT_EQ(Vog::Gui::TextApplier::CalculateSize("abcd\nef", 20), (Platform::Vector2{60, 40}));
}

TEST_F(GuiFixture, AnUnderlaySitsATwentiethOfTheSizeBelowTheFace) {
    Platform::Object& object = Platform::CreateObject("TextApplier.T");
    // The object stays inactive while its labels and the TextApplier are added, and becomes active
    // once they are complete.
    object.SetActive(false);
    Platform::Object& underlay = Platform::CreateObject("Text.OutlineUnderlay", &object);
    underlay.AddComponent<Platform::Label>();
    Platform::Object& face = Platform::CreateObject("Text.White", &object);
    face.AddComponent<Platform::Label>();
    auto& text = object.AddComponent<Vog::Gui::TextApplier>();
    object.SetActive(true);
    text.SetTextWithSize("Hi", 40);
    // A twentieth of 40 is 2, negative because y points up. The face itself stays at zero, and
    // both labels get the same font size so that they line up.
    EXPECT_EQ(Platform::RectTransform::Of(underlay).anchoredPosition, (Platform::Vector2{0, -2}));
    EXPECT_EQ(Platform::RectTransform::Of(face).anchoredPosition, (Platform::Vector2{0, 0}));
    EXPECT_EQ(face.GetComponent<Platform::Label>()->text, "Hi");
    EXPECT_EQ(underlay.GetComponent<Platform::Label>()->fontSize, 40);
}

// ---- the safe area ----------------------------------------------------------------------------

TEST_F(GuiFixture, TheSafeAreaBecomesAnchorFractionsThatUsersFitToPerEdge) {
    using Vog::Gui::SafeArea;
    // The lower edge is 100 / 2200 and the upper one (100 + 2000) / 2200. The results are static
    // members, which the users below read, so this call has to come first.
    SafeArea::ApplySafeArea({0, 100, 1080, 2000}, 1080, 2200);
    EXPECT_NEAR(SafeArea::anchorMin.y, 0.0454545f, 1e-6);
    EXPECT_NEAR(SafeArea::anchorMax.y, 0.9545455f, 1e-6);

    Platform::Object& whole = Platform::CreateObject("Whole", gui.ScreensContainer());
    auto& everything = whole.AddComponent<Vog::Gui::SafeAreaUser>();
    SafeArea::UpdateSafeAreaUser(everything);
    EXPECT_NEAR(Platform::RectTransform::Of(whole).anchorMin.y, 0.0454545f, 1e-6);
    EXPECT_NEAR(Platform::RectTransform::Of(whole).anchorMax.y, 0.9545455f, 1e-6);

    Platform::Object& top = Platform::CreateObject("Top", gui.ScreensContainer());
    auto& half = top.AddComponent<Vog::Gui::SafeAreaUser>();
    half.anchorType = Vog::Gui::Top;
    half.scaleFactor = 0.5f;
    SafeArea::UpdateSafeAreaUser(half);
    EXPECT_EQ(Platform::RectTransform::Of(top).anchorMin, (Platform::Vector2{0, 0}));
    // Half of the top inset of 0.0454545 is 0.0227273, which leaves 0.9772727. The edges that the
    // user did not ask for stay at 0 and 1.
    EXPECT_NEAR(Platform::RectTransform::Of(top).anchorMax.y, 0.9772727f, 1e-6);
    EXPECT_EQ(Platform::RectTransform::Of(top).anchorMax.x, 1);
}

TEST_F(GuiFixture, TabletsAreTheDisplaysBelowTheDetectRatio) {
    // The ratios are about 1.33, 1.78 and 2.17, taken as long side over short side. Dividing width
    // by height would give 0.46 for the upright phone and make it a tablet.
    EXPECT_TRUE(GuiManager::IsTabletRatio({2048, 1536}));
    EXPECT_FALSE(GuiManager::IsTabletRatio({1920, 1080}));
    EXPECT_FALSE(GuiManager::IsTabletRatio({1080, 2340}));
}

// ---- layouts and the message box --------------------------------------------------------------

class ContentGui : public GuiFixture {
protected:
    ContentGui() { Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR); }
    ~ContentGui() override { Platform::Resources::SetContentRoot({}); }
};

// Writes down the actions run on it, in order.
template <class Base> class ActionLog : public Base {
public:
    // Belongs to the test and must be set before "Note" runs, since the action uses the pointer
    // without a check.
    std::vector<std::string>* log = nullptr;
    // Starts from the base's own table, so the element keeps its usual actions and gains "Note".
    // The lambda holds this and must not outlive the element.
    typename Base::ActionTable Actions() override {
        auto actions = Base::Actions();
        actions["Note"] = [this] { log->push_back(this->GetObject().Name()); };
        return actions;
    }
};

TEST_F(ContentGui, AButtonRunsItsActionsInOrderAndReachesAScreenByName) {
    // The onClick text is JSON that is pasted into the layout as it stands. An empty error means
    // that the loader must report nothing at all.
    struct Case {
        const char* onClick;
        std::vector<std::string> noted;
        std::string error;
    };
    // A bare name is looked up on the popup around the button, and "OnScreen:Book/Note" on the
    // screen called Book. One unknown action drops the whole list, so "Note" before "Fly" is not
    // run either, and a screen without an action after the slash is an error too.
    const std::vector<Case> cases{
        {R"(["OnScreen:Book/Note", "Note"])", {"SingleScreen.Book", "Popup.Note"}, ""},
        {R"(["Note", "OnScreen:Book/Note"])", {"Popup.Note", "SingleScreen.Book"}, ""},
        // A screen that was never built hears nothing; the button goes on.
        {R"(["OnScreen:Nowhere/Note", "Note"])", {"Popup.Note"}, ""},
        {R"("Note")", {"Popup.Note"}, ""},
        {R"(["Note", "Fly"])", {}, "gui/Button.json: VogButton.Go: VogButton.onClick: no action 'Fly'"},
        {R"(["OnScreen:Book"])", {}, "gui/Button.json: VogButton.Go: VogButton.onClick: no action 'OnScreen:Book'"},
    };
    // Hides the fixture's own log for the rest of this test.
    std::vector<std::string> log;
    auto& screen = Make<ActionLog<Vog::Gui::SingleScreen>>("SingleScreen.Book", gui.ScreensContainer());
    auto& popup = Make<ActionLog<Vog::Gui::Popup>>("Popup.Note", gui.PopupsContainer());
    screen.log = popup.log = &log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onClick);
        log.clear();
        const auto layout = Platform::Json::parse(
            std::string(R"({"name": "VogButton.Go", "components": [{"type": "VogButton", "onClick": )") +
            c.onClick + "}]}");
        // A new loader for each case keeps the errors of one from turning up in the next.
        Vog::Gui::GuiLayoutLoader loader(Vog::Gui::GuiComponentRegistry::Default());
        Platform::Object* button = loader.Build(layout, "gui/Button.json", popup.GetObject());
        ASSERT_NE(button, nullptr);
        button->GetComponent<VogButton>()->InvokeOnClick();
        EXPECT_EQ(log, c.noted);
        EXPECT_EQ(loader.Errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
        Platform::Destroy(*button);
    }
}

// Each child carries its own kind of mistake, and the button has two. The loader has to report
// them all in one pass instead of giving up at the first.
TEST_F(ContentGui, ABrokenLayoutNamesFileNodeAndFieldAndTheRestStillLoads) {
    const auto layout = Platform::Json::parse(R"({"name": "Popup.Broken", "components": [{"type": "Popup"}],
        "children": [
          {"name": "Shiny", "components": [{"type": "Sparkle"}]},
          {"name": "VogButton.Go", "components": [{"type": "VogButton", "onClick": "Teleport", "bouncy": true}]},
          {"name": "Img", "components": [{"type": "Image", "sprite": 7}]},
          {"name": "Fine", "components": [{"type": "Image", "sprite": "button"}]},
          {"name": "Box", "components": [{"type": "GenericMsgBox"}]}]})");
    Vog::Gui::GuiLayoutLoader loader(Vog::Gui::GuiComponentRegistry::Default());
    Platform::Object* root = loader.Build(layout, "gui/Broken.json", *gui.PopupsContainer());

    ASSERT_NE(root, nullptr);
    // Mistakes in the structure give the path from the root, while an action that cannot be found
    // names just the button. The search below ignores the order and would allow further messages.
    const std::vector<std::string> expected{
        "gui/Broken.json: Popup.Broken/Shiny.components: unknown component Sparkle",
        "gui/Broken.json: Popup.Broken/VogButton.Go: VogButton.bouncy: unknown property",
        "gui/Broken.json: Popup.Broken/Img: Image.sprite: expected a text, got 7",
        "gui/Broken.json: Popup.Broken/Box: GenericMsgBox: missing required child Normal",
        "gui/Broken.json: VogButton.Go: VogButton.onClick: no action 'Teleport'",
    };
    for (const std::string& message : expected) {
        EXPECT_TRUE(std::find(loader.Errors().begin(), loader.Errors().end(), message) != loader.Errors().end())
            << message;
    }
    EXPECT_NE(root->Find("Fine"), nullptr);
    EXPECT_NE(root->Find("Fine")->GetComponent<Platform::Image>(), nullptr);
}

class MessageBox : public ContentGui {
protected:
    // The base constructor has set the content root by now, which loading needs. The cast is
    // unchecked, so the layout of this name must yield a GenericMsgBox.
    Vog::Gui::GenericMsgBox& box = *static_cast<Vog::Gui::GenericMsgBox*>(gui.LoadLayout("GenericMsgBox"));
    Vog::Gui::SingleScreen& screen = Make<Vog::Gui::SingleScreen>("SingleScreen.Under", gui.ScreensContainer());

    // The screen has no animation, so it is open under the box before the test body starts.
    MessageBox() { gui.Open(screen); }
    Platform::Object* Node(const char* name) { return box.GetNode(name); }
    // Calls the manager directly, without a key event, and then gives the box a second to play its
    // exit.
    void Back() { gui.OnBack(); Frames(10); }
};

// With nothing but a body set, the box has to choose the layer without an image, hide header and
// cancel button, and put the translated Ok on the remaining button by itself.
TEST_F(MessageBox, ACleanBoxWithOnlyABodyShowsOkHidesTheRestAndClosesOnBack) {
    gui.GetGenericDialog(false)->SetBody("Plain words").OpenBox();
    Frames(10);
    ASSERT_EQ(gui.GetCurrentDialog(), &box);
    EXPECT_TRUE(Node("Normal")->ActiveSelf());
    EXPECT_FALSE(Node("WithImage")->ActiveSelf());
    EXPECT_FALSE(Node("NormalHeader")->ActiveSelf());
    EXPECT_TRUE(Node("NormalBody")->ActiveSelf());
    EXPECT_FALSE(box.GetElemByName<VogButton>("NormalCancel")->GetObject().ActiveSelf());
    EXPECT_EQ(box.GetElemByName<Vog::Gui::TextApplier>("NormalNext")->Text(),
              Vog::Managers::I18n::Instance().Translate("{Ok}"));
    Back();
    EXPECT_EQ(gui.GetCurrentDialog(), nullptr);
}

// Next is invoked without a frame before Back, and Back must still reach the cancel action once.
// Without a cancel action it would simply close the box.
TEST_F(MessageBox, WithACancelActionBackCancelsAndConfirmStillRunsNext) {
    int cancels = 0;
    int nexts = 0;
    gui.GetGenericDialog(true)->SetBody("Sure?").SetNext([&nexts] { ++nexts; }, "{Ok}").SetCancel([&cancels] { ++cancels; }, "{Cancel}").OpenBox();
    Frames(10);
    box.GetElemByName<VogButton>("NormalNext")->InvokeOnClick();
    EXPECT_EQ(nexts, 1);
    Back();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(gui.GetCurrentDialog(), nullptr);
}

// The two layers are alternatives: setting an icon has to switch the plain one off, or the body
// would appear twice.
TEST_F(MessageBox, AnIconShowsOnlyTheImageLayer) {
    gui.GetGenericDialog(false)->SetIcon("icon_error").SetBody("Careful").OpenBox();
    Frames(10);
    EXPECT_TRUE(Node("WithImage")->ActiveSelf());
    EXPECT_FALSE(Node("Normal")->ActiveSelf());
}

// The same box is used for each message, so flags from the last caller would leak into the next.
// ConfirmToClose makes Back accept, and asking for the dialog again must return it to plain
// closing.
TEST_F(MessageBox, ClearingForgetsThatBackAccepted) {
    gui.GetGenericDialog(false)->ConfirmToClose([] {}, "{Ok}");
    EXPECT_TRUE(box.BackIsAccept);
    gui.GetGenericDialog(false);
    EXPECT_FALSE(box.BackIsAccept);
    EXPECT_TRUE(box.BackIsExit);
}

} // namespace
} // namespace GuiTest

namespace GuiTest {
namespace {

// The refused ones include other schemes, an address without a host, and text with blanks, shell
// characters or a line break after a valid beginning, so checking the prefix alone is not enough.
TEST(Links, OnlyWebAddressesOpen) {
    EXPECT_TRUE(Platform::Links::IsAllowed("https://gloomhall.example/privacy"));
    EXPECT_TRUE(Platform::Links::IsAllowed("http://gloomhall.example"));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a.example/ && rm -rf ~",
                                "ftp://gloomhall.example", "HTTPS://x\nrm"}) {
        EXPECT_FALSE(Platform::Links::IsAllowed(refused)) << refused;
    }
}

TEST_F(GuiFixture, AButtonWithItsOwnSoundsPlaysThemInsteadOfTheUsualClick) {
    Platform::Object& object = Platform::CreateObject("VogButton.Own");
    auto& button = object.AddComponent<VogButton>();
    auto& sounds = object.AddComponent<Vog::Gui::VogButtonSoundComponent>();
    sounds.OnClickSound = Vog::Sounds::AudioClipName::WinSound;
    engine.Step();
    bool usual = false;
    // Replaces the interface's click sound with a flag. It must stay false, because a button with
    // its own sound would otherwise be heard twice.
    gui.PlayButtonOnClick = [&usual] { usual = true; };
    button.OnPointerClick(Platform::PointerEventData{});
    EXPECT_FALSE(usual) << "the button's own click sound replaced the interface's";
}

} // namespace
} // namespace GuiTest
