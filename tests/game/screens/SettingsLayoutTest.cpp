// The settings popup as a player sees it, in English and in German, on the 540 by 960 phone and on a
// tall one with a notch: the legal links, the Back button and the version line stand apart, inside the
// panel's border, and each link's text keeps to one line.

#include "framework/gui/TextApplier.h"
#include "game/screens/PopupsFixture.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Platform::ScreenRect;

struct SettingsCase : PopupsTest::LanguageAndScreen {
    // Screen pixels from the panel's edge to the inside of its drawn border.
    float border;
};

void PrintTo(const SettingsCase& row, std::ostream* out) {
    PopupsTest::PrintTo(row, out);
}

class SettingsLayout : public ::testing::WithParamInterface<SettingsCase>,
                       private PopupsTest::DeviceLanguage,
                       public PopupsTest::PopupsFixture {
protected:
    SettingsLayout()
        : DeviceLanguage(GetParam().language), PopupsFixture(GetParam().size, GetParam().safeArea) {}

    static ScreenRect RectOf(const char* name) {
        Platform::Object* object = Gui().GetCurrentPopup()->GetNode(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? Platform::RectTransform::Of(*object).GetScreenRect() : ScreenRect{};
    }

    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
};

TEST_P(SettingsLayout, TheLinksBackAndVersionStandApartInsideTheBorderOnOneLineEach) {
    Open(Popups::Settings);
    ASSERT_EQ(CurrentPopup(), "Settings");
    const ScreenRect panel = RectOf("Content");
    const float BORDER = GetParam().border;
    const std::vector<const char*> pieces{"VogButton.Terms", "VogButton.Privacy", "VogButton.Back",
                                          "TextApplier.Version"};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ScreenRect rect = RectOf(pieces[i]);
        EXPECT_GE(rect.min.x, panel.min.x + BORDER) << pieces[i];
        EXPECT_LE(rect.max.x, panel.max.x - BORDER) << pieces[i];
        EXPECT_LE(rect.max.y, panel.max.y - BORDER) << pieces[i];
        EXPECT_GE(rect.min.y, panel.min.y + BORDER) << pieces[i];
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            EXPECT_FALSE(Overlap(rect, RectOf(pieces[j]))) << pieces[i] << " and " << pieces[j];
        }
    }
    auto* popup = Gui().GetCurrentPopup();
    for (const char* link : {"Terms", "Privacy"}) {
        auto* text = popup->GetElemByName<Vog::Gui::TextApplier>(link);
        ASSERT_NE(text, nullptr) << link;
        ASSERT_FALSE(text->Texts().empty()) << link;
        EXPECT_EQ(text->Texts().front()->LaidOut().lineCount, 1u) << link << ": " << text->Text();
    }
}

// The tall phone's interface is drawn 2340 / 960 times larger: its border is 29 pixels.
INSTANTIATE_TEST_SUITE_P(
    Screens, SettingsLayout,
    ::testing::Values(SettingsCase{{"English", "Phone", {540, 960}, {}}, 12},
                      SettingsCase{{"German", "Phone", {540, 960}, {}}, 12},
                      SettingsCase{{"English", "TallPhoneWithNotch", {1080, 2340}, {0, 90, 0, 60}}, 29},
                      SettingsCase{{"German", "TallPhoneWithNotch", {1080, 2340}, {0, 90, 0, 60}}, 29}),
    [](const auto& info) { return info.param.Name(); });

} // namespace
