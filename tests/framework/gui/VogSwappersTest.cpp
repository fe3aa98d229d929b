/*
 * Checks how a button's state reaches what it shows: the sprite and colour of an Image, or the
 * colour and font style of a text. A swapper holds a list of sets, each with one entry per button
 * state, and SwitchType picks a set by its index. The tests build the object inactive, fill in the
 * swappers, wake the button last, then send it events by name and read the Image or Label. The
 * order matters: the first look is already applied when Wake returns, so the sets must be complete
 * before it.
 */
#include "framework/gui/VogSwappers.h"

#include "GuiFixture.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "platform/services/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <string>
#include <vector>

namespace GuiTest {
namespace {

using Platform::Color;
using Vog::Gui::ButtonSpriteStates;
using Vog::Gui::GuiFontStyle;
using Vog::Gui::ImageColorStates;
using Vog::Gui::TextApplierStates;
using Vog::Gui::VogButton;
using Vog::Gui::VogImageColorSwapper;
using Vog::Gui::VogSpriteSwapper;
using Vog::Gui::VogTextApplierColorSwapper;
using Vog::Gui::VogTextApplierSwapper;

ButtonSpriteStates Sprites(std::string normal, std::string pressed, std::string selected,
                           std::string locked) {
    ButtonSpriteStates set;
    set.normalState = std::move(normal);
    set.pressedState = std::move(pressed);
    set.selectedState = std::move(selected);
    set.lockedState = std::move(locked);
    return set;
}

// The four colours differ from one another, so a comparison tells exactly which entry of which set
// was applied.
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1};

ImageColorStates Colors(Color normal, Color pressed, Color selected, Color locked) {
    ImageColorStates set;
    set.normalState = normal;
    set.pressedState = pressed;
    set.selectedState = selected;
    set.lockedState = locked;
    return set;
}

// A button whose companions are added before it wakes, as a layout builds it.
class Swappers : public GuiFixture {
protected:
    // Members are initialised in this order after the GuiFixture base, so the object exists before
    // its Image is added.
    Platform::Object& object = Platform::CreateObject("VogButton.Styled");
    Platform::Image& image = object.AddComponent<Platform::Image>();

    // The body runs after the member initialisers, so the Image is already in place. Being
    // inactive from here on lets a test add swappers and fill their fields before anything wakes.
    Swappers() { object.SetActive(false); }

    // Hands back a reference to the new component so that the test can fill its sets before
    // calling Wake.
    template <class Swapper> Swapper& Add() { return object.AddComponent<Swapper>(); }

    // Wakes the button and lets a frame start it.
    VogButton& Wake() {
        // The button comes last, after the swappers it has to drive, and the activation follows
        // once the object is complete.
        VogButton& button = object.AddComponent<VogButton>();
        object.SetActive(true);
        Frames(1);
        return button;
    }
};

// One row: the events to send after waking, in order, and the sprite and colour expected at the
// end. An empty event list checks the look the start alone gives.
struct LookCase {
    const char* name;
    std::vector<const char*> events;
    const char* sprite;
    Color color;
};

// GoogleTest prints a parameter through this operator. Without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LookCase& c) {
    return out << c.name;
}

class SwapperLooks : public Swappers, public ::testing::WithParamInterface<LookCase> {};

// The sprite set lacks a selected sprite: it falls back to the normal one.
TEST_P(SwapperLooks, EachStateShowsItsEntryOfTheSetInUse) {
    // Both swappers sit on the same button, so a single event has to change the sprite and the
    // colour together. Each has one set, at index 0, and it is in use without a call to
    // SwitchType.
    auto& sprites = Add<VogSpriteSwapper>();
    sprites.sprites = {Sprites("button", "button_pressed", "", "button_locked")};
    auto& colors = Add<VogImageColorSwapper>();
    colors.colors = {Colors(RED, GREEN, BLUE, GREY)};
    VogButton& button = Wake();
    for (const char* event : GetParam().events) {
        SendToButton(button, event);
    }
    EXPECT_EQ(image.sprite, GetParam().sprite);
    EXPECT_EQ(image.color, GetParam().color);
}

// The pairs of rows show what the button remembers. After down and exit it looks normal, yet enter
// brings the pressed look back, because the press is still held. In the selected row the two
// swappers part: the colour has its own entry, BLUE, while the sprite falls back to "button". The
// lambda supplies the test names, which GoogleTest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SwapperLooks,
    ::testing::Values(LookCase{"AtRest", {}, "button", RED},
                      LookCase{"Pressed", {"down"}, "button_pressed", GREEN},
                      LookCase{"DraggedOut", {"down", "exit"}, "button", RED},
                      LookCase{"DraggedBackIn", {"down", "exit", "enter"}, "button_pressed", GREEN},
                      LookCase{"Released", {"down", "up"}, "button", RED},
                      LookCase{"SelectedWithoutItsOwnSprite", {"select"}, "button", BLUE},
                      LookCase{"Locked", {"lock"}, "button_locked", GREY},
                      LookCase{"UnlockedAgain", {"lock", "normal"}, "button", RED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Swappers, SwitchingTheSpriteSetShowsTheStateTheButtonIsInButColoursWaitForTheNextState) {
    auto& sprites = Add<VogSpriteSwapper>();
    sprites.sprites = {Sprites("music", "music_pressed", "", ""),
                       Sprites("music_off", "music_off_pressed", "", "")};
    auto& colors = Add<VogImageColorSwapper>();
    colors.colors = {Colors(RED, GREEN, RED, RED), Colors(BLUE, GREY, BLUE, BLUE)};
    VogButton& button = Wake();
    // The press comes before the switch so that the state is not the normal one. A swapper that
    // simply applied the normal entry on switching would show "music_off" and fail.
    SendToButton(button, "down");
    // Index 1 is the second set. The sprite swapper applies that set's pressed entry at once,
    // while the colour on the image is still GREEN from the pressed entry of set 0.
    sprites.SwitchType(1);
    colors.SwitchType(1);
    EXPECT_EQ(image.sprite, "music_off_pressed");
    EXPECT_EQ(image.color, GREEN) << "a colour swapper only picks the set";
    // The next state change makes both swappers read set 1: the normal sprite "music_off" and the
    // normal colour BLUE.
    SendToButton(button, "up");
    EXPECT_EQ(image.sprite, "music_off");
    EXPECT_EQ(image.color, BLUE);
}

TEST_F(Swappers, ASetWithoutANormalSpriteWarnsAndChangesNothing) {
    // Put on the image before the button wakes, so the test can see that the start leaves it alone
    // when there is no normal sprite to show.
    image.sprite = "authored";
    auto& sprites = Add<VogSpriteSwapper>();
    sprites.sprites = {Sprites("", "pressed_only", "", "")};
    VogButton& button = Wake();
    EXPECT_EQ(image.sprite, "authored");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "VogSpriteSwapper - NormalState doesn't exists!"));
    // The missing normal entry does not disable the set: a state that has its own sprite is still
    // applied.
    SendToButton(button, "down");
    EXPECT_EQ(image.sprite, "pressed_only");
}

TEST_F(Swappers, AnIndexWithoutASetIsReportedAndChangesNothing) {
    auto& colors = Add<VogImageColorSwapper>();
    colors.colors = {Colors(RED, GREEN, BLUE, GREY)};
    VogButton& button = Wake();
    // The list has one set, so 3 is out of range. RED, applied at the start from set 0, has to
    // survive both this call and the press. The error is looked for after both, so the test does
    // not fix which of them reports it.
    colors.SwitchType(3);
    SendToButton(button, "down");
    EXPECT_EQ(image.color, RED);
    EXPECT_TRUE(LoggedError("VogImageColorSwapper.VogButton.Styled - no style set at index 3 (it has 1)"));
}

TEST_F(Swappers, TheImageOfTheContainerIsTheOneRestyled) {
    Platform::Object& icon = Platform::CreateObject("Icon", &object);
    auto& iconImage = icon.AddComponent<Platform::Image>();
    auto& sprites = Add<VogSpriteSwapper>();
    // Names another object whose Image is to be restyled. In the tests that leave this field
    // unset, the swapper works on the Image of its own object.
    sprites.spriteContainer = &icon;
    sprites.sprites = {Sprites("gear", "gear_pressed", "", "")};
    image.sprite = "frame";
    VogButton& button = Wake();
    SendToButton(button, "down");
    EXPECT_EQ(iconImage.sprite, "gear_pressed");
    // The button's own Image is a frame around the icon here and must keep its sprite through the
    // start and the press.
    EXPECT_EQ(image.sprite, "frame");
}

// Built on GuiFixture and not on Swappers, because that fixture puts an Image on the object before
// the test body runs.
TEST_F(GuiFixture, ASpriteSwapperWithoutAnImageLooksAgainThenReportsIt) {
    Platform::Object& object = Platform::CreateObject("VogButton.Bare");
    object.SetActive(false);
    auto& sprites = object.AddComponent<VogSpriteSwapper>();
    sprites.sprites = {Sprites("button", "button_pressed", "", "")};
    // Activation alone has to produce both messages; there is no button here and no frame is run.
    object.SetActive(true);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                             "VogSpriteSwapper.VogButton.Bare - Image reference is null. Resolving."));
    EXPECT_TRUE(LoggedError("VogSpriteSwapper.VogButton.Bare - Couldn't resolve image reference."));

    auto& image = object.AddComponent<Platform::Image>();
    // Calls the state directly, since no button is there to do it. The earlier failure must not be
    // remembered: the reference is looked up again with this call.
    sprites.ApplyPressedState();
    EXPECT_EQ(image.sprite, "button_pressed") << "the image added later is found";
}

// ---- text swappers ----------------------------------------------------------------------------

class TextSwappers : public Swappers {
protected:
    // The text sits below the button, with one child label for the face and one for the underlay.
    // The base class has made and deactivated the button object by the time these are created.
    Platform::Object& labelObject = Platform::CreateObject("Label", &object);
    Platform::Object& face = Platform::CreateObject("Text.White", &labelObject);
    Platform::Object& underlay = Platform::CreateObject("Text.OutlineUnderlay", &labelObject);
    Vog::Gui::TextApplier* text = nullptr;

    TextSwappers() {
        // The content root is set before the TextApplier is added, so the font styles can be read
        // from the content directory.
        Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
        face.AddComponent<Platform::Label>();
        underlay.AddComponent<Platform::Label>();
        text = &labelObject.AddComponent<Vog::Gui::TextApplier>();
        text->SetText("Play");
    }
    // The content root is set through a static function and outlives the fixture, so it is reset
    // here to keep it from leaking into later tests.
    ~TextSwappers() override { Platform::Resources::SetContentRoot({}); }

    Platform::Label& Face() const { return *face.GetComponent<Platform::Label>(); }
};

TEST_F(TextSwappers, TheTextColourFollowsTheButtonsState) {
    auto& colors = Add<VogTextApplierColorSwapper>();
    // The TextApplier is on a child object, so the swapper has to be told where to find it.
    colors.textContainer = &labelObject;
    colors.colors = {Colors(RED, GREEN, BLUE, GREY)};
    VogButton& button = Wake();
    EXPECT_EQ(Face().color, RED);
    SendToButton(button, "down");
    EXPECT_EQ(Face().color, GREEN);
    SendToButton(button, "lock");
    EXPECT_EQ(Face().color, GREY);
}

// Styles from gui/FontStyles.json: AveriaLibre_700_WhiteOutlined is bold with an underlay, Nunito is
// neither.
TEST_F(TextSwappers, TheTextStyleFollowsTheButtonsStateAndTheTextIsKept) {
    auto& styles = Add<VogTextApplierSwapper>();
    styles.textContainer = &labelObject;
    // The pressed entry is the odd one out, so bold type and a visible underlay can come from no
    // other state.
    TextApplierStates set;
    set.normalState = GuiFontStyle::Nunito;
    set.pressedState = GuiFontStyle::AveriaLibre_700_WhiteOutlined;
    set.selectedState = GuiFontStyle::Nunito;
    set.lockedState = GuiFontStyle::Nunito;
    styles.states = {set};
    VogButton& button = Wake();
    EXPECT_FALSE(Face().bold);
    EXPECT_FALSE(underlay.ActiveSelf());
    SendToButton(button, "down");
    EXPECT_TRUE(Face().bold);
    EXPECT_TRUE(underlay.ActiveSelf());
    // The colour belongs to the font style too: no colour swapper is present here, so the face can
    // have got it from the style alone.
    EXPECT_EQ(Face().color, Color::FromHex("#fff8e6").value());
    EXPECT_EQ(Face().text, "Play");
    EXPECT_EQ(text->fontStyle, GuiFontStyle::AveriaLibre_700_WhiteOutlined);
}

} // namespace
} // namespace GuiTest
