/*
 * Builds a toggle button from layout JSON through GuiLayoutLoader and checks its state, caption,
 * listeners and animation. Build has to run first, as it fills the pointers the other helpers
 * read; events sent to the button then flip the toggle, and frames carry the delayed caption and
 * the fade forward. One more test loads a faulty layout and checks that the loader records
 * messages but still delivers a working toggle.
 */
#include "GuiFixture.h"
#include "framework/gui/GuiLayoutLoader.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/VogToggle.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <string>
#include <vector>

namespace GuiTest {
namespace {

using Vog::Gui::TextApplier;
using Vog::Gui::VogToggle;

// A music switch as a settings layout authors it: its on and off animations last 0.4 s, its caption
// moves 12 units to the side of the state and changes half-way through (a ratio of 0.5), and each switch
// runs the screen's Next.
std::string MusicSwitch(bool initWithValue) {
    // The JSON is cut in two so that the flag can be spliced in as a bare true or false. The
    // parentheses around the conditional are needed because + binds tighter than ?:. The trigger
    // names are the wrapper names followed by "OnTrigger": "MusicOff" matches "MusicOffOnTrigger",
    // and a change to one side must be made on the other.
    return std::string(R"({"name": "SingleScreen.Settings", "components": [{"type": "SingleScreen"}],
      "children": [{"name": "VogButton.Music", "components": [
        {"type": "Image"}, {"type": "VogButton", "clickSoundEnabled": false},
        {"type": "UiAnimations", "animations": [
          {"trigger": "MusicOnOnTrigger", "points": [{"time": 0.4, "alpha": 1}]},
          {"trigger": "MusicOffOnTrigger", "points": [{"time": 0.4, "alpha": 0.5}]}]},
        {"type": "VogToggle", "state": true, "initWithValue": )") +
           (initWithValue ? "true" : "false") + R"(,
         "toggleText": "TextApplier.Caption", "toggleOnText": "{Ok}", "toggleOffText": "{Continue}",
         "toggleTextOffset": [12, 0], "toggleTextUpdateDelayRatio": 0.5, "onToggleVibration": "None",
         "onToggle": "Next",
         "toggleOnAnimationsWrapper": {"wrapperName": "MusicOn"},
         "toggleOffAnimationsWrapper": {"wrapperName": "MusicOff", "animators": ["."]}}],
        "children": [{"name": "TextApplier.Caption", "components": [{"type": "TextApplier", "text": "Music"}]}]}]})";
}

class ToggleLayout : public WithContent {
protected:
    Vog::Gui::GuiLayoutLoader loader{Vog::Gui::GuiComponentRegistry::Default()};
    // These pointers are null until Build succeeds, and they point into the object tree it
    // created.
    Platform::Object* root = nullptr;
    VogToggle* toggle = nullptr;
    TextApplier* caption = nullptr;
    int nexts = 0;

    // Returns void because the ASSERT macros leave the function with a plain return. A failed
    // ASSERT ends Build and not the calling test.
    void Build(bool initWithValue) {
        root = loader.Build(Platform::Json::parse(MusicSwitch(initWithValue)), "gui/Test.json", *gui.ScreensContainer());
        ASSERT_NE(root, nullptr);
        // The streamed message is evaluated when the assertion fails and not otherwise, so front()
        // is not called on an empty list.
        ASSERT_TRUE(loader.Errors().empty()) << loader.Errors().front();
        toggle = root->Find("VogButton.Music")->GetComponent<VogToggle>();
        caption = root->Find("VogButton.Music/TextApplier.Caption")->GetComponent<TextApplier>();
        ASSERT_NE(toggle, nullptr);
        // Stands in for the screen's real next step. It is set after the build and before any
        // click, so the toggle's "Next" action can be counted.
        root->GetComponent<Vog::Gui::SingleScreen>()->SetNextAction([this] { ++nexts; });
        Frames(1);
    }

    std::string Caption() const { return caption->Texts().front()->text; }
    // The toggle moves the caption along x by its text offset: 12 for on, -12 for off.
    float CaptionX() const { return caption->GetObject().transform.localPosition.x; }
    // The layout text lists no CanvasGroup on this node, so it must have been added by the time
    // this is called.
    float Alpha() const { return root->Find("VogButton.Music")->GetComponent<Platform::CanvasGroup>()->alpha; }
};

struct InitCase {
    const char* name;
    bool initWithValue;
    const char* caption;
    float captionX;
};

std::ostream& operator<<(std::ostream& out, const InitCase& c) {
    return out << c.name;
}

class ToggleInit : public ToggleLayout, public ::testing::WithParamInterface<InitCase> {};

TEST_P(ToggleInit, ShowsTheAuthoredStateOnlyWhenAskedToInitWithIt) {
    Build(GetParam().initWithValue);
    // The state is true in both cases, since the layout says so. The flag decides whether the look
    // is brought in line with it at the start.
    EXPECT_TRUE(toggle->State());
    EXPECT_EQ(Caption(), GetParam().caption);
    EXPECT_FLOAT_EQ(CaptionX(), GetParam().captionX);
}

// With the flag, "{Ok}" appears resolved as "OK" and the caption sits at 0 + 12. Without it, the
// authored "Music" stays at 0 until the first switch.
INSTANTIATE_TEST_SUITE_P(VogToggleLayout, ToggleInit,
                         ::testing::Values(InitCase{"ForcedOnAtOnce", true, "OK", 12},
                                           InitCase{"LeftAsAuthored", false, "Music", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleLayout, AClickFlipsTheStateOnceTellsTheScreenAndRelabelsHalfWayThroughTheAnimation) {
    Build(true);
    std::vector<bool> heard;
    // A second way of hearing the switch, next to the layout's own action. It also records the
    // value passed, which must be the new state.
    toggle->onToggle.Add([&heard](bool on) { heard.push_back(on); });

    SendToButton(*toggle->Button(), "down");
    SendToButton(*toggle->Button(), "up");
    SendToButton(*toggle->Button(), "click");

    EXPECT_FALSE(toggle->State()) << "one listener on the button: one flip";
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(nexts, 1) << "the layout's onToggle action";
    EXPECT_EQ(Caption(), "OK") << "the caption waits for 0.4 x 0.5 s";
    // The frame counts bracket the delay of 0.4 x 0.5 = 0.2 s: after one frame the old caption
    // still stands, after three it has changed.
    Frames(1);
    EXPECT_EQ(Caption(), "OK");
    Frames(2);
    EXPECT_EQ(Caption(), "Continue");
    // The off state uses the same offset mirrored, so the caption goes from 12 to -12.
    EXPECT_FLOAT_EQ(CaptionX(), -12);
    // Six frames in all take the 0.4 s animation to its last point, where the layout sets alpha to
    // 0.5.
    Frames(3);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f) << "the off animation played to its end";
}

TEST_F(ToggleLayout, WrongPiecesNameTheirFieldAndTheSwitchStillWorks) {
    // One layout with four mistakes: an unknown vibration, a text node without a TextApplier, an
    // unknown action, and an animator node without UiAnimations. Each must be reported, so one
    // error may not stop the loader from finding the next.
    root = loader.Build(Platform::Json::parse(R"({"name": "SingleScreen.Odd", "components": [{"type": "SingleScreen"}],
      "children": [{"name": "VogButton.Odd", "components": [
        {"type": "VogButton"},
        {"type": "VogToggle", "toggleText": "Plain", "onToggleVibration": "Rumble", "onToggle": "Teleport",
         "toggleOnAnimationsWrapper": {"wrapperName": "On", "animators": ["Plain"]}}]},
        {"name": "Plain"}]})"),
                        "gui/Test.json", *gui.ScreensContainer());
    ASSERT_NE(root, nullptr);
    for (const char* message : {"gui/Test.json: SingleScreen.Odd/VogButton.Odd: VogToggle.onToggleVibration: unknown value 'Rumble'",
                                "gui/Test.json: VogButton.Odd: VogToggle.toggleText: no TextApplier on Plain",
                                "gui/Test.json: VogButton.Odd: VogToggle.onToggle: no action 'Teleport'",
                                "gui/Test.json: VogButton.Odd: no UiAnimations on animator node Plain"}) {
        // Looks for the whole message anywhere in the list, so the order of the errors is left
        // open.
        EXPECT_NE(std::find(loader.Errors().begin(), loader.Errors().end(), message), loader.Errors().end())
            << message;
    }
    auto& odd = *root->Find("VogButton.Odd")->GetComponent<VogToggle>();
    Frames(1);
    // The layout gives no state, and one flip has to end at true, so the toggle starts off. It
    // must get there without a caption, animation or action.
    odd.Toggle();
    EXPECT_TRUE(odd.State());
}

} // namespace
} // namespace GuiTest
