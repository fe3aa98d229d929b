// The popups with two buttons side by side, on the 540 by 960 phone and on a tall one with a notch,
// in English and in German: each button's word stays on one line, clear of the button's rim, and
// large enough to read at arm's length.

#include "framework/gui/TextApplier.h"
#include "game/screens/PopupsFixture.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Canvas units between the text and each side of its button: the drawn rim and a little air.
constexpr float CLEAR_OF_THE_RIM = 8;
// Smaller button text is hard to read on a phone held at arm's length; the tutorial pages keep to it too.
constexpr float SMALLEST_READABLE = 16;

class PopupButtonLabels : public ::testing::WithParamInterface<PopupsTest::LanguageAndScreen>,
                          private PopupsTest::DeviceLanguage,
                          public PopupsTest::PopupsFixture {
protected:
    PopupButtonLabels()
        : DeviceLanguage(GetParam().language), PopupsFixture(GetParam().size, GetParam().safeArea) {}

    void ExpectLabelFits(const char* buttonName) {
        SCOPED_TRACE(buttonName);
        Platform::Object* button = Gui().GetCurrentPopup()->GetNode(buttonName);
        ASSERT_NE(button, nullptr);
        auto* text = button->GetComponentInChildren<Vog::Gui::TextApplier>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->Texts().empty());
        const Platform::Label& label = *text->Texts().front();
        const Platform::LaidOutText& laidOut = label.LaidOut();
        EXPECT_EQ(laidOut.lineCount, 1u) << label.text;
        EXPECT_LE(laidOut.size.x, Platform::RectTransform::Of(*button).Size().x - 2 * CLEAR_OF_THE_RIM)
            << label.text;
        EXPECT_GE(laidOut.fontSize, SMALLEST_READABLE) << label.text;
    }
};

TEST_P(PopupButtonLabels, EachWordFitsItsButtonOnOneLine) {
    struct PopupButtons {
        Popups popup;
        const char* name;
        std::vector<const char*> buttons;
    };
    const std::vector<PopupButtons> rows{
        {Popups::FinishLevel, "FinishLevel", {"VogButton.Continue", "VogButton.Leave"}},
        {Popups::GameWon, "GameWon", {"VogButton.Leave", "VogButton.Next"}},
        {Popups::GameLost, "GameLost", {"VogButton.Leave", "VogButton.Restart"}},
        {Popups::ResumeGame, "ResumeGame", {"VogButton.Leave", "VogButton.Resume"}},
    };
    StartLevel("ch_0_lvl_2");
    for (const PopupButtons& row : rows) {
        SCOPED_TRACE(row.name);
        Open(row.popup);
        ASSERT_EQ(CurrentPopup(), row.name);
        for (const char* button : row.buttons) {
            ExpectLabelFits(button);
        }
        Gui().ClosePopup();
        Frames(PopupsTest::SETTLE);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PopupButtonLabels,
    ::testing::Values(PopupsTest::LanguageAndScreen{"English", "Phone", {540, 960}, {}},
                      PopupsTest::LanguageAndScreen{"German", "Phone", {540, 960}, {}},
                      PopupsTest::LanguageAndScreen{"English", "TallPhoneWithNotch", {1080, 2340}, {0, 90, 0, 60}},
                      PopupsTest::LanguageAndScreen{"German", "TallPhoneWithNotch", {1080, 2340}, {0, 90, 0, 60}}),
    [](const auto& info) { return info.param.Name(); });

} // namespace
