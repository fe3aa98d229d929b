/*
 * Steps counters, a loading screen and a toggle through a known number of frames and checks what
 * they show, play or report. The counter tests run on an engine of their own with 0.01 s frames:
 * they set a target, let Shown advance time while it records the text, then compare. The haptic
 * tests count the presets the device has recorded. That record, the vibration handler and the
 * haptics switch are static state, so whoever uses them resets them first and turns haptics off
 * afterwards. The loading and toggle tests build on GuiFixture instead.
 */
#include "GuiFixture.h"

#include "framework/gui/CounterDisplay.h"
#include "framework/gui/LoadingScreen.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/gui/VogToggle.h"
#include "framework/managers/VibrationsHandler.h"
#include "platform/core/Scene.h"
#include "platform/services/Device.h"
#include "platform/ui/Label.h"

#include <cmath>
#include <string>
#include <vector>

namespace GuiTest {
namespace {

using Vog::Gui::CounterDisplay;

// Frames of a hundredth of a second, so the counter's 0.05 s ticks can be seen.
class Counter : public ::testing::Test {
protected:
    Platform::LogCapture log;
    // The engine is given a pointer to the back-end, so the back-end is declared first and
    // destroyed after it.
    Platform::HeadlessBackend backend{0.01};
    Platform::Engine engine{&backend};
    Platform::Object& root = Platform::CreateObject("Counter");
    Platform::Object& value = Platform::CreateObject("Value", &root);
    Platform::Object& pulse = Platform::CreateObject("Coin", &root);
    Vog::Gui::TextApplier* text = nullptr;
    CounterDisplay* counter = nullptr;

    Counter() {
        // The pieces are wired up while the root is inactive, so the counter already has its value
        // object and its pulsing object when it is activated.
        root.SetActive(false);
        Platform::CreateObject("Text.White", &value).AddComponent<Platform::Label>();
        text = &value.AddComponent<Vog::Gui::TextApplier>();
        counter = &root.AddComponent<CounterDisplay>();
        counter->valueObject = &value;
        counter->scaledObjects = {&pulse};
        root.SetActive(true);
        // Puts 10 on show at once; the tests that set a target count from there.
        counter->SetTargetValueWithoutAnimation(10);
    }

    // The values the counter showed, one per frame, over `seconds`.
    std::vector<std::string> Shown(double seconds) {
        std::vector<std::string> shown;
        // Rounded, not truncated, because a quotient that lands just below a whole number would
        // cost a frame. 0.7 s makes 70 frames.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / 0.01)); ++frame) {
            engine.Step();
            shown.push_back(text->Text());
        }
        return shown;
    }
};

TEST_F(Counter, CountsUpOnASquaredCurveInTicksAndEndsExactlyOnTheTarget) {
    counter->SetTargetValue(20);
    const std::vector<std::string> shown = Shown(0.7);
    // Index 2 is the third frame, 0.03 s in and so before the first tick.
    EXPECT_EQ(shown.at(2), "10") << "nothing moves in the first 0.05 s";
    EXPECT_EQ(shown.back(), "20");
    // Each new value lasts at least one 0.05 s tick, and the count never goes down.
    int changes = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_LE(std::stoi(shown[i - 1]), std::stoi(shown[i]));
        // The comparison adds 1 for each frame whose text differs from the one before.
        changes += shown[i] != shown[i - 1];
    }
    // 0.6 / 0.05 is 12 ticks, with one more allowed for where the frames fall. The lower bound
    // rules out a jump straight to the target.
    EXPECT_LE(changes, 13) << "0.6 s of counting in 0.05 s ticks";
    EXPECT_GE(changes, 5);
    EXPECT_EQ(text->Text(), "20");
}

TEST_F(Counter, TheSameTargetAgainDoesNothingAndFractionsRoundUp) {
    counter->SetTargetValue(10);
    engine.Step();
    EXPECT_EQ(text->Text(), "10");
    // Ordinary rounding would turn 10.2 into 10; the expected 11 shows that the value is rounded
    // up.
    counter->UpdateValueText(10.2f);
    EXPECT_EQ(text->Text(), "11");
}

TEST_F(Counter, TheScalePulsesAndRestsAtItsBaseScale) {
    counter->SetTargetValue(20);
    // Seven frames end just after the first 0.05 s tick, while the pulse is still visible. The
    // next 70 bring the total to 0.77 s, past the end of the count.
    Shown(0.07);
    EXPECT_GT(pulse.transform.localScale.x, 1.05f);
    Shown(0.7);
    EXPECT_NEAR(pulse.transform.localScale.x, 1, 1e-3) << "back to its base";
}

// A root whose table makes each feedback pulse of the counter a light impact the device records.
class FeltCounter : public Counter {
protected:
    FeltCounter() {
        Vog::Managers::VibrationsHandler::ResetForTesting();
        Platform::Device::ResetHapticsForTesting();
        Platform::Device::SetHapticsSupported(true);
        // The handler gets a pointer into this fixture, so the destructor must clear the root
        // before the table goes.
        Vog::Managers::VibrationsHandler::SetRoot([this] { return &table; });
        counter->feedbackType = Vog::Managers::FeedbackType::guiButtonOnClick;
    }
    ~FeltCounter() override {
        Vog::Managers::VibrationsHandler::SetRoot({});
        Platform::Device::SetHapticsSupported(false);
    }
    static std::size_t Pulses() { return Platform::Device::HapticPresetsPlayed().size(); }

    Vog::Managers::HapticTable table{
        {Vog::Managers::FeedbackType::guiButtonOnClick, Vog::Managers::HapticTypes::LightImpact}};
};

// From 10 to 210 is a distance of 200. If each tick added the whole distance covered so far
// instead of its own increment, the sum would pass 50 far more often and break the upper bound.
TEST_F(FeltCounter, FeedbackByAmountCountsEachTicksIncrementOnly) {
    counter->additionalFeedbackBasedOnValueChangedEnabled = true;
    counter->valueChangeForFeedback = 50;
    counter->SetTargetValue(210);
    Shown(0.8);
    // 200 counted in pieces of just over 50: three pulses, not one every tick.
    EXPECT_GE(Pulses(), 2u);
    EXPECT_LE(Pulses(), 4u);
    EXPECT_EQ(Platform::Device::HapticPresetsPlayed().front(), 4) << "the table's light impact";
}

TEST_F(FeltCounter, SteadyFeedbackPulsesEveryTickForItsTimeAndAnInvalidKindGivesNone) {
    counter->constantFeedbackingEnabled = true;
    counter->SetTargetValue(20);
    Shown(0.8);
    // From 0.05 s to 0.65 s, a pulse every 0.05 s.
    EXPECT_GE(Pulses(), 11u);
    // 0.6 / 0.05 gives 12 pulses, and the bounds allow one either way for where the frames fall.
    EXPECT_LE(Pulses(), 13u);
    // The record is not cleared between the two counts, so an unchanged total means that the
    // second one added nothing.
    const std::size_t before = Pulses();
    counter->feedbackType = Vog::Managers::FeedbackType::Invalid;
    counter->SetTargetValue(30);
    Shown(0.8);
    EXPECT_EQ(Pulses(), before);
}

TEST_F(Counter, AnUnreadableShownValueIsReportedAndCountsFromZero) {
    text->SetText("lots");
    counter->SetTargetValue(5);
    // The warning is expected before any frame has run, so the shown text is read within
    // SetTargetValue itself.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "CounterDisplay.StartAnimation currentValue error for Value"));
    Shown(0.7);
    EXPECT_EQ(text->Text(), "5");
}

class Loading : public GuiFixture {
protected:
    // Takes at least one step, because the last one is replaced below and an empty list has no
    // last. Only that step creates MenuThing, so finding the object means the whole build has run.
    void Register(int steps) {
        std::vector<Platform::SceneManager::BuildStep> build(static_cast<std::size_t>(steps), [](Platform::Scene&) {});
        build.back() = [](Platform::Scene& scene) { scene.CreateObject("MenuThing"); };
        engine.Scenes().Register("Menu", build);
        engine.Scenes().Register("Loader", [](Platform::Scene& scene) {
            scene.CreateObject("Loading").AddComponent<Vog::Gui::LoadingScreen>().sceneNameToLoad = "Menu";
        });
        engine.Scenes().Load("Loader");
    }
    bool MenuAwake() {
        const Platform::Scene* menu = engine.Scenes().GetScene("Menu");
        // Being loaded is not enough: the last build step must have run and the scene must be the
        // active one.
        return menu && engine.FindObject("MenuThing") != nullptr && &engine.Scenes().ActiveScene() == menu;
    }
};

TEST_F(Loading, AFastLoadStillWaitsTheMinimumTwoSeconds) {
    Register(3);
    // Three steps are built long before this, so it is the minimum time that holds the switch
    // back.
    Frames(19);
    EXPECT_FALSE(MenuAwake());
    EXPECT_NE(engine.Scenes().GetScene("Loader"), nullptr);
    // The switch takes a few frames past the two seconds: allowed, built, then shown.
    Frames(6);
    EXPECT_TRUE(MenuAwake());
    EXPECT_EQ(engine.Scenes().GetScene("Loader"), nullptr) << "unloaded once the next scene is active";
}

TEST_F(Loading, ASlowLoadSwitchesOnceItIsReady) {
    Register(30);
    // These 25 frames were enough for three steps, so here the 30 build steps cause the delay and
    // not the minimum time.
    Frames(25);
    EXPECT_FALSE(MenuAwake());
    Frames(10);
    EXPECT_TRUE(MenuAwake());
}

class Toggle : public GuiFixture {
protected:
    // Members are initialised in this order, so the button is already on the object when the
    // toggle is added.
    Platform::Object& object = Platform::CreateObject("VogButton.Music");
    Vog::Gui::VogButton& button = object.AddComponent<Vog::Gui::VogButton>();
    Vog::Gui::VogToggle& toggle = object.AddComponent<Vog::Gui::VogToggle>();
};

TEST_F(Toggle, EachClickFlipsTheStateAndTellsTheListeners) {
    std::vector<bool> heard;
    toggle.onToggle.Add([&heard](bool on) { heard.push_back(on); });
    button.InvokeOnClick();
    button.InvokeOnClick();
    // The toggle starts off, so the first click reports true and the second brings it back to
    // false.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle.State());
}

TEST_F(Toggle, EachSwitchIsFeltAsARigidImpactUnlessItsVibrationIsNone) {
    Vog::Managers::VibrationsHandler::ResetForTesting();
    Platform::Device::ResetHapticsForTesting();
    Platform::Device::SetHapticsSupported(true);
    button.InvokeOnClick();
    EXPECT_EQ(Platform::Device::HapticPresetsPlayed(), std::vector<int>{7}) << "the rigid impact preset";
    toggle.onToggleVibration = Vog::Managers::HapticTypes::None;
    button.InvokeOnClick();
    EXPECT_EQ(Platform::Device::HapticPresetsPlayed(), std::vector<int>{7});
    EXPECT_EQ(Vog::Managers::VibrationsHandler::Played().size(), 1u) << "None asks for no vibration at all";
    // This fixture has no destructor to do it. The checks above do not stop the test, so the line
    // is reached even when one of them fails.
    Platform::Device::SetHapticsSupported(false);
}

} // namespace
} // namespace GuiTest
