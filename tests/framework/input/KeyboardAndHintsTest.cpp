/*
 * Covers the on-screen keyboard dialogue and the bar of input hints, both run frame by frame on a
 * headless backend. The keyboard tests queue keys and text, step the engine, and compare the
 * callbacks heard with the text left in the keyboard. The hint tests build a small canvas by hand,
 * give the controller a list, let its fade run out, and then check which elements are shown,
 * where, and at what scale.
 */
#include "InputEvents.h"
#include "framework/input/InputInfo.h"
#include "framework/input/MobileSystemKeyboard.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace InputTest {
namespace {

using ::testing::ElementsAre;
using Vog::Input::KeyboardPreset;
using Vog::Input::MobileSystemKeyboard;

class ScreenKeyboard : public ::testing::Test {
protected:
    // Opens the dialogue with one recorder for each outcome, told apart by prefix, so the order of
    // calls can be checked in a single list. The step lets the keyboard settle before the first
    // key.
    void Open(KeyboardPreset preset, const std::string& oldText) {
        keyboard.OpenKeyboard(
            preset, [this](const std::string& t) { heard.push_back("done:" + t); },
            [this](const std::string& t) { heard.push_back("cancel:" + t); },
            [this](const std::string& t) { heard.push_back("update:" + t); },
            [this](const std::string& t) { heard.push_back("lost:" + t); }, oldText, "name", 0);
        engine.Step();
    }
    // Each key gets a frame of its own, so three calls with Backspace delete three characters.
    void Key(Platform::Key key) {
        backend.Queue(KeyDown(key));
        engine.Step();
    }
    void Type(const std::string& text) {
        backend.Queue(Typed(text));
        engine.Step();
    }

    // The backend comes before the engine that points to it, and the component after the engine it
    // is created in.
    Platform::HeadlessBackend backend{0.1};
    Platform::Engine engine{&backend};
    MobileSystemKeyboard& keyboard = Platform::CreateObject("Keyboard").AddComponent<MobileSystemKeyboard>();
    std::vector<std::string> heard;
};

TEST_F(ScreenKeyboard, TypedTextKeepsOnlyAsciiLettersDigitsAndSpacesAndIsWrittenBack) {
    Open(KeyboardPreset::Default, "");
    // The leading spaces, the comma, the exclamation mark and the two accented letters are dropped
    // and not replaced: "Ça" becomes "a" and "très" becomes "trs". Spaces between words stay.
    Type("  Ça va, très bien! 42");
    EXPECT_THAT(heard, ElementsAre("update:a va trs bien 42"));
    // The cleaned text must reach the engine's keyboard as well as the component, or the player
    // would still see the characters that were refused.
    EXPECT_EQ(engine.Keyboard().Text(), "a va trs bien 42");
    EXPECT_EQ(keyboard.currentText, "a va trs bien 42");
}

TEST_F(ScreenKeyboard, ConfirmingReportsTheTrimmedTextOrTheOldOneWhenEmpty) {
    Open(KeyboardPreset::Default, "Old");
    // Three deletions empty the field, since the dialogue opens with "Old" in it.
    Key(Platform::Key::Backspace);
    Key(Platform::Key::Backspace);
    Key(Platform::Key::Backspace);
    Type("hero  ");
    Key(Platform::Key::Return);
    // Updates are heard on the way, so the last entry is the one that counts. The two spaces after
    // "hero" are trimmed.
    EXPECT_EQ(heard.back(), "done:hero");
    EXPECT_FALSE(engine.Keyboard().IsOpen());

    heard.clear();
    // Reuses the component after a finished dialogue, so this also shows that it can be opened
    // again.
    Open(KeyboardPreset::Default, "Old");
    Key(Platform::Key::Backspace);
    Key(Platform::Key::Backspace);
    Key(Platform::Key::Backspace);
    Key(Platform::Key::Return);
    EXPECT_EQ(heard.back(), "done:Old") << "an empty text keeps the old one";
}

TEST_F(ScreenKeyboard, CancellingGivesTheOldTextBackAndLosingFocusTheCurrentOne) {
    Open(KeyboardPreset::Default, "Old");
    Type(" new");
    // Drops the updates from typing so that only the calls caused by Escape are compared. The old
    // text is first reported as an update and then as the cancelled result.
    heard.clear();
    Key(Platform::Key::Escape);
    EXPECT_THAT(heard, ElementsAre("update:Old", "cancel:Old"));

    heard.clear();
    Open(KeyboardPreset::Default, "");
    Type("typed");
    heard.clear();
    // Unlike a cancel, losing focus hands over what has been typed so far.
    engine.NotifyFocus(false);
    engine.Step();
    EXPECT_THAT(heard, ElementsAre("lost:typed"));
    // A further frame must not report the loss a second time.
    engine.Step();
    EXPECT_EQ(heard.size(), 1u) << "the dialogue is over";
}

TEST(KeyboardPresets, EachPresetOpensTheKeyboardItNames) {
    using Platform::KeyboardType;
    struct Case {
        KeyboardPreset preset;
        KeyboardType type;
        bool autocorrection;
        bool multiline;
        bool secure;
    };
    const std::vector<Case> table{
        {KeyboardPreset::Default, KeyboardType::Default, true, false, false},
        {KeyboardPreset::Password, KeyboardType::Default, false, false, true},
        {KeyboardPreset::Multiline, KeyboardType::Default, false, true, false},
        {KeyboardPreset::MultilineAutocorrect, KeyboardType::Default, true, true, false},
        {KeyboardPreset::NumbersOnly, KeyboardType::DecimalPad, false, false, false},
        {KeyboardPreset::NumbersPassword, KeyboardType::DecimalPad, false, false, true},
    };
    for (const Case& row : table) {
        // The mapping is a static function, so the presets are checked without opening a keyboard.
        // A new preset needs its own row here, as the loop covers the table and not the enum.
        const Platform::KeyboardSettings settings = MobileSystemKeyboard::SettingsFor(row.preset);
        const auto name = Platform::EnumNames<KeyboardPreset>::ToString(row.preset);
        EXPECT_EQ(settings.type, row.type) << name;
        EXPECT_EQ(settings.autocorrection, row.autocorrection) << name;
        EXPECT_EQ(settings.multiline, row.multiline) << name;
        EXPECT_EQ(settings.secure, row.secure) << name;
    }
}

TEST(ScreenKeyboardLimit, TheCharacterLimitCountsLettersNotBytes) {
    Platform::ScreenKeyboard keyboard;
    Platform::KeyboardSettings settings;
    // The text has four letters that take two bytes each in UTF-8. Three letters are six bytes; a
    // limit counted in bytes would cut the second letter in half.
    settings.characterLimit = 3;
    keyboard.Open("äöüß", settings);
    EXPECT_EQ(keyboard.Text(), "äöü");
}

// ---- the hint bar -----------------------------------------------------------------------------

class HintBar : public ::testing::Test {
protected:
    // The controller sits on the bar beside the group it fades, while the elements are children of
    // the inner object whose width limits the row. Its two references are set before the first
    // step, and it collects the elements itself: the first test checks that it found four.
    HintBar() {
        Platform::Object& canvas = Platform::CreateObject("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        Platform::Object& bar = Platform::CreateObject("Bar", &canvas);
        group = &bar.AddComponent<Platform::CanvasGroup>();
        Platform::Object& parent = Platform::CreateObject("Hints", &bar);
        // Wide enough for every row of hints here but the one that tests a narrow bar.
        Platform::RectTransform::Of(parent).sizeDelta = {WIDE_BAR, 40};
        for (int i = 0; i < 4; ++i) {
            elements.push_back(&MakeElement(parent, i));
        }
        controller = &bar.AddComponent<Vog::Input::InputInfoController>();
        controller->groupController = group;
        controller->infoParentGroup = &parent;
        engine.Step();
    }
    // Builds one element with a main icon 40 wide and a secondary one 30 wide. The layout tests
    // below rely on both widths.
    static Vog::Input::InputInfo& MakeElement(Platform::Object& parent, int index) {
        Platform::Object& object = Platform::CreateObject("Hint" + std::to_string(index), &parent);
        auto& info = object.AddComponent<Vog::Input::InputInfo>();
        Platform::Object& icon = Platform::CreateObject("Icon", &object);
        Platform::RectTransform::Of(icon).sizeDelta = {40, 40};
        info.icon = &icon.AddComponent<Platform::Image>();
        Platform::Object& second = Platform::CreateObject("Second", &object);
        Platform::RectTransform::Of(second).sizeDelta = {30, 30};
        info.secondaryIcon = &second.AddComponent<Platform::Image>();
        Platform::Object& text = Platform::CreateObject("Text", &object);
        info.text = &text.AddComponent<Platform::Label>();
        return info;
    }
    void Seconds(double seconds) {
        // Sums of 0.1 are not exact: ten of them stay just below 1, so Seconds(1) makes eleven
        // steps. The tests need at least the time asked for, not an exact count.
        for (double t = 0; t < seconds; t += 0.1) {
            engine.Step();
        }
    }
    static float X(const Platform::Component& piece) {
        return Platform::RectTransform::Of(piece.GetObject()).anchoredPosition.x;
    }

    static constexpr float WIDE_BAR = 1000;

    // Comes before the engine so that warnings are captured from its start.
    Platform::LogCapture log;
    Platform::HeadlessBackend backend{0.1};
    Platform::Engine engine{&backend};
    Platform::CanvasGroup* group = nullptr;
    std::vector<Vog::Input::InputInfo*> elements;
    Vog::Input::InputInfoController* controller = nullptr;
};

TEST_F(HintBar, TwoHintsOnFourElementsShowTwoLaidOutRightToLeft) {
    ASSERT_EQ(controller->inputInfoList.size(), 4u);
    controller->SetInputInfo({{"Move", "icon_a", ""}, {"Fight", "icon_b", "icon_c"}});
    Seconds(1);
    EXPECT_TRUE(elements[0]->GetObject().ActiveSelf());
    EXPECT_TRUE(elements[1]->GetObject().ActiveSelf());
    EXPECT_FALSE(elements[2]->GetObject().ActiveSelf());
    EXPECT_FALSE(elements[3]->GetObject().ActiveSelf());
    // Full alpha and no sequence left mean that the fade has finished, so the positions below are
    // final.
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(controller->animationSequence.has_value());
    // The second hint's secondary icon follows its icon and the gap.
    EXPECT_FLOAT_EQ(X(*elements[1]->secondaryIcon), 40 + 10);
    EXPECT_FALSE(elements[0]->secondaryIcon->GetObject().ActiveSelf());
    // The last shown hint lies nearest the anchor, one width and one gap of 50 left of it.
    EXPECT_FLOAT_EQ(X(*elements[1]), -(elements[1]->Width() + 50));
    EXPECT_FLOAT_EQ(X(*elements[0]), X(*elements[1]) - (elements[0]->Width() + 50));
    // The width adds up the two icons and the text. The gap of 10 between the pieces, seen in the
    // position above, is not part of it.
    EXPECT_FLOAT_EQ(elements[1]->Width(),
                    40 + 30 + Platform::RectTransform::Of(elements[1]->text->GetObject()).sizeDelta.x);
}

// On a narrow phone the row would run off the screen: it is drawn smaller, its pieces in the same
// proportions, and spans the bar exactly.
TEST_F(HintBar, ARowWiderThanItsBarIsDrawnSmallerToFitIt) {
    controller->SetInputInfo({{"Move", "icon_a", ""}, {"Fight", "icon_b", "icon_c"}});
    Seconds(1);
    // Each of the two elements brings its own gap of 50, including the one nearest the anchor.
    // Halving this sum for the bar makes the expected scale exactly 0.5.
    const float rowWidth = elements[0]->Width() + elements[1]->Width() + 2 * 50;
    const float barWidth = rowWidth / 2;
    Platform::RectTransform::Of(*controller->infoParentGroup).sizeDelta = {barWidth, 40};
    // The list is set again after the resize, so that the row is laid out against the new width.
    controller->SetInputInfo({{"Move", "icon_a", ""}, {"Fight", "icon_b", "icon_c"}});
    Seconds(1);
    for (const auto* element : {elements[0], elements[1]}) {
        EXPECT_FLOAT_EQ(element->GetObject().transform.localScale.x, 0.5f);
        EXPECT_FLOAT_EQ(element->GetObject().transform.localScale.y, 0.5f);
    }
    // Width still gives the unscaled size, so the scale is applied here by hand, to the gap as
    // well. The first element then ends at half the row width, which is the left edge of the bar.
    EXPECT_FLOAT_EQ(X(*elements[1]), -(elements[1]->Width() + 50) / 2);
    EXPECT_FLOAT_EQ(X(*elements[0]), -barWidth);

    // Given room again, it is drawn at its own size.
    Platform::RectTransform::Of(*controller->infoParentGroup).sizeDelta = {WIDE_BAR, 40};
    controller->SetInputInfo({{"Move", "icon_a", ""}, {"Fight", "icon_b", "icon_c"}});
    Seconds(1);
    EXPECT_FLOAT_EQ(elements[0]->GetObject().transform.localScale.x, 1);
    EXPECT_FLOAT_EQ(X(*elements[0]), -rowWidth);
}

TEST_F(HintBar, ALongerListShowsWhatFitsAndWarns) {
    // Five hints meet four elements: the fifth has nowhere to go, so it is left out and the
    // warning gives both numbers.
    controller->SetInputInfo({{"a", "", ""}, {"b", "", ""}, {"c", "", ""}, {"d", "", ""}, {"e", "", ""}});
    Seconds(1);
    for (const auto* element : elements) {
        EXPECT_TRUE(element->GetObject().ActiveSelf());
    }
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "5 hints for 4 elements"));
}

TEST_F(HintBar, HidingFadesTheBarOutAndANewListStopsTheRunningFade) {
    controller->SetInputInfo({{"a", "", ""}});
    Seconds(1);
    controller->HideInputInfo();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // One step after this list its fade is still under way when the next one arrives. The second
    // element, which this list would have shown, must stay hidden, and the bar must still end at
    // full alpha.
    controller->SetInputInfo({{"a", "", ""}, {"b", "", ""}});
    engine.Step();
    controller->SetInputInfo({{"c", "", ""}});
    Seconds(1);
    EXPECT_TRUE(elements[0]->GetObject().ActiveSelf());
    EXPECT_FALSE(elements[1]->GetObject().ActiveSelf()) << "the later list wins";
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

} // namespace
} // namespace InputTest
