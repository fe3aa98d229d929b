// The input pieces as layouts place them: an input filter, a swipe area bound to its element's actions
// and a hint bar with its elements and starting hints, each read from a layout and used with a finger.

#include "../input/TouchTest.h"
#include "GuiFixture.h"
#include "framework/gui/GuiLayoutLoader.h"
#include "framework/input/DragGUIController.h"
#include "framework/input/InputFilter.h"
#include "framework/input/InputInfo.h"
#include "framework/managers/InputManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gmock/gmock.h>

namespace GuiTest {
namespace {

using Platform::Object;
using ::testing::ElementsAre;
using Vog::Gui::GuiComponentRegistry;
using Vog::Gui::GuiLayoutLoader;
using Vog::Gui::LayoutProps;

// A popup whose actions say which swipe ran them.
class SwipePad : public Vog::Gui::Popup {
public:
    std::vector<std::string> heard;

    ActionTable Actions() override {
        // Starts from the popup's own actions, so a layout can still name those beside the four
        // added here.
        ActionTable actions = Popup::Actions();
        for (const char* name : {"Older", "Newer", "Away", "Closer"}) {
            // The name points to a string literal and stays valid, but each action also holds this
            // popup and must not be run after it is gone.
            actions[name] = [this, name] { heard.emplace_back(name); };
        }
        return actions;
    }
};

class InputLayouts : public GuiFixture {
protected:
    InputLayouts() {
        // The loader member has already been constructed from the registry when this runs, so
        // layouts with a SwipePad depend on the loader seeing types that are registered later.
        registry.Register("SwipePad", [](Object& o, LayoutProps& p) {
            Vog::Gui::ReadElementProperties(o.AddComponent<SwipePad>(), p);
        });
    }

    // Returns null if the loader gives no root, which callers check before using it. A root
    // without a Popup comes back unopened. The file name passed here is the prefix of the expected
    // error messages.
    Object* Build(const std::string& json) {
        Object* root = loader.Build(Platform::Json::parse(json), "gui/Test.json", *gui.PopupsContainer());
        // Opened as the game opens a popup, so that it takes presses.
        if (auto* popup = root ? root->GetComponent<Vog::Gui::Popup>() : nullptr) {
            gui.OpenPopup(*popup);
            // These frames pass before any the caller steps, so they count towards whatever the
            // layout's components are timing.
            Frames(3);
        }
        return root;
    }
    // Each touch event gets a frame of its own, so the drag is seen as movement and not as one
    // jump. From 400 to 200 the finger passes 350, 300 and 250.
    void Drag(Platform::Vector2 from, Platform::Vector2 to) {
        backend.Queue(TouchTest::Down(from));
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            // The cast matters: in whole numbers 1 / 4 is 0, and the finger would stay put until
            // the last step.
            backend.Queue(TouchTest::Move(from + (to - from) * (static_cast<float>(step) / 4)));
            Frames(1);
        }
        backend.Queue(TouchTest::Up(to));
        Frames(1);
    }

    // Declared before the loader, which is constructed from it.
    GuiComponentRegistry registry = GuiComponentRegistry::Default();
    GuiLayoutLoader loader{registry};
    Vog::Managers::InputManager& input =
        Platform::CreateObject("Input").AddComponent<Vog::Managers::InputManager>();
};

// A JSON member without braces, to be spliced into an object; the text around it supplies the
// commas.
constexpr const char* FULL_SCREEN = R"("rect": {"anchors": [0, 0, 1, 1]})";

TEST_F(InputLayouts, AFilterFromALayoutIsAnInvisiblePressTargetWhileShown) {
    Object* root = Build(std::string(R"({"name": "Popup.Filtered", )") + FULL_SCREEN +
                         R"(, "components": [{"type": "Popup"}], "children": [{"name": "Filter", )" +
                         FULL_SCREEN + R"(, "components": [{"type": "InputFilter"}]}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_THAT(loader.Errors(), ElementsAre());
    const auto* image = root->Find("Filter")->GetComponent<Platform::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color.a, 0.0f);
    // An alpha of 0 draws nothing, yet the image must still be a raycast target or presses would
    // pass through the filter.
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_TRUE(input.InputFilterEnabled);

    backend.Queue(TouchTest::Down(TouchTest::CENTRE));
    Frames(1);
    // Read while the finger is still down; the release is queued only afterwards.
    EXPECT_TRUE(input.InputFilterClick) << "a finger on the filter";
    backend.Queue(TouchTest::Up(TouchTest::CENTRE));
    Frames(1);
    root->Find("Filter")->SetActive(false);
    // No frame runs between hiding the filter and this check, so the flag has to be cleared as
    // part of the deactivation.
    EXPECT_FALSE(input.InputFilterEnabled);
}

TEST_F(InputLayouts, ASwipeAreaRunsTheActionsItsLayoutNamesOnePerDrag) {
    Object* root = Build(std::string(R"({"name": "Popup.Pad", )") + FULL_SCREEN + R"(,
        "components": [{"type": "SwipePad"}, {"type": "Image", "sprite": "panel"},
                       {"type": "DragGUIController", "dragXThreshold": 0.3, "dragYThreshold": 0.2,
                        "onDragLeft": "Older", "onDragRight": "Newer", "onDragUp": "Away", "onDragDown": "Closer"}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_THAT(loader.Errors(), ElementsAre());
    const auto& drag = *root->GetComponent<Vog::Input::DragGUIController>();
    // The thresholds are shares of the screen: 0.3 of 540 is 162 pixels across, and 0.2 of 960 is
    // 192 pixels up or down.
    EXPECT_EQ(drag.dragXThreshold, 0.3f);
    EXPECT_EQ(drag.dragYThreshold, 0.2f);

    // On the 540 x 960 screen: 37 % left, 22 % left (under the threshold), 25 % down, 30 % up.
    Drag({400, 480}, {200, 480});
    Drag({400, 480}, {280, 480});
    Drag({270, 300}, {270, 540});
    Drag({270, 700}, {270, 412});
    // Four drags give three names, as the second covers only 120 of the 162 pixels needed. Screen
    // y grows downwards, so 300 to 540 is the swipe down. The last drag moves 72 pixels a step and
    // is past 192 at both the third step (216) and the fourth (288), yet its action may run only
    // once. No drag goes right, so Newer is absent.
    EXPECT_THAT(root->GetComponent<SwipePad>()->heard, ElementsAre("Older", "Closer", "Away"));
}

TEST_F(InputLayouts, ASwipeAreaNamingAnActionItsElementLacksIsTheLayoutsError) {
    Build(R"({"name": "Popup.Pad", "components": [{"type": "SwipePad"},
        {"type": "DragGUIController", "onDragUp": "Fly", "sideways": true}]})");
    // The unknown property is reported first although the layout writes it last: action names are
    // looked up only after the properties have been read.
    EXPECT_THAT(loader.Errors(),
                ElementsAre("gui/Test.json: Popup.Pad: DragGUIController.sideways: unknown property",
                            "gui/Test.json: Popup.Pad: DragGUIController.onDragUp: no action 'Fly'"));
}

// A bar of three hint elements, each an icon and a text, with two starting hints.
constexpr const char* HINT_BAR = R"({"name": "Popup.Hints", "rect": {"anchors": [0, 0, 1, 1]},
    "components": [{"type": "Popup"}], "children": [
    {"name": "Bar", "rect": {"anchors": [0, 0.9, 1, 1]},
     "components": [{"type": "CanvasGroup"},
                    {"type": "InputInfoController", "groupController": "Bar", "infoParentGroup": "Items",
                     "spaceBetweenElements": 20, "fadeAnimationTime": 0.2, "waitTime": 0.1,
                     "hints": [{"text": "Run", "icon": "button"}, {"text": "Walk"}]}],
     "children": [{"name": "Items", "rect": {"anchors": [0, 0, 1, 1]}, "children": [
        {"name": "Hint.0", "rect": {"anchors": [1, 0.5], "pivot": [0, 0.5]},
         "components": [{"type": "InputInfo", "icon": "Icon", "text": "Text", "space": 5}],
         "children": [{"name": "Icon", "rect": {"size": [30, 30]}, "components": [{"type": "Image"}]},
                      {"name": "Text", "components": [{"type": "Label", "fontSize": 20}]}]},
        {"name": "Hint.1", "rect": {"anchors": [1, 0.5], "pivot": [0, 0.5]},
         "components": [{"type": "InputInfo", "icon": "Icon", "text": "Text", "space": 5}],
         "children": [{"name": "Icon", "rect": {"size": [30, 30]}, "components": [{"type": "Image"}]},
                      {"name": "Text", "components": [{"type": "Label", "fontSize": 20}]}]},
        {"name": "Hint.2", "rect": {"anchors": [1, 0.5], "pivot": [0, 0.5]},
         "components": [{"type": "InputInfo", "icon": "Icon", "text": "Text", "space": 5}],
         "children": [{"name": "Icon", "rect": {"size": [30, 30]}, "components": [{"type": "Image"}]},
                      {"name": "Text", "components": [{"type": "Label", "fontSize": 20}]}]}]}]}]})";

TEST_F(InputLayouts, AHintBarFromALayoutFadesInItsStartingHintsRightToLeft) {
    Object* root = Build(HINT_BAR);
    ASSERT_NE(root, nullptr);
    EXPECT_THAT(loader.Errors(), ElementsAre());
    Frames(8); // the fade out, the wait and the fade in: half a second of real time
    const auto* bar = Vog::Input::InputInfoController::Instance.Get();
    ASSERT_NE(bar, nullptr);
    // Three elements for two hints. The third is a spare and must stay hidden, as checked below.
    ASSERT_EQ(bar->inputInfoList.size(), 3u);
    EXPECT_EQ(bar->groupController->alpha, 1.0f);

    const Vog::Input::InputInfo& first = *bar->inputInfoList[0];
    const Vog::Input::InputInfo& second = *bar->inputInfoList[1];
    EXPECT_TRUE(first.GetObject().ActiveSelf());
    EXPECT_TRUE(second.GetObject().ActiveSelf());
    EXPECT_FALSE(bar->inputInfoList[2]->GetObject().ActiveSelf());
    EXPECT_EQ(first.text->text, "Run");
    EXPECT_TRUE(first.icon->GetObject().ActiveSelf());
    EXPECT_EQ(first.icon->sprite, "button");
    EXPECT_FALSE(second.icon->GetObject().ActiveSelf()) << "a hint without an icon shows none";
    // The icon is 30 wide and the layout's space is 5, so the text starts at 35.
    EXPECT_EQ(Platform::RectTransform::Of(first.text->GetObject()).anchoredPosition.x, 35.0f)
        << "after the icon";

    // The last hint nearest the bar's anchor, each one its width and the gap further left.
    const float secondX = -(second.Width() + 20);
    EXPECT_FLOAT_EQ(Platform::RectTransform::Of(second.GetObject()).anchoredPosition.x, secondX);
    EXPECT_FLOAT_EQ(Platform::RectTransform::Of(first.GetObject()).anchoredPosition.x,
                    secondX - (first.Width() + 20));
}

// Each fault is of a different kind: a hint without its text, a node that exists but lacks the
// component asked for, and a name that no node has. The hint is reported while the bar's
// properties are read, with the full path; the references follow under the node's own name, once
// all nodes can be looked up.
TEST_F(InputLayouts, AHintBarWhosePiecesAreMissingSaysWhichAndStillStands) {
    Object* root = Build(R"({"name": "Popup.Hints", "components": [{"type": "Popup"}], "children": [
        {"name": "Bar", "components": [{"type": "InputInfoController", "groupController": "Items",
                                        "infoParentGroup": "Nowhere", "hints": [{"icon": "button"}]}]},
        {"name": "Items", "components": [{"type": "InputInfo", "icon": "Items"}]}]})");
    // The errors are collected, not fatal: the layout is still built and its popup opened with the
    // references unresolved.
    ASSERT_NE(root, nullptr);
    EXPECT_THAT(
        loader.Errors(),
        ElementsAre(
            "gui/Test.json: Popup.Hints/Bar: InputInfoController.hints: every hint needs its \"text\" key",
            "gui/Test.json: Bar: InputInfoController.groupController: no CanvasGroup on Items",
            "gui/Test.json: Bar.infoParentGroup: no node named Nowhere in the layout",
            "gui/Test.json: Items: InputInfo.icon: no Image on Items"));
}

} // namespace
} // namespace GuiTest
