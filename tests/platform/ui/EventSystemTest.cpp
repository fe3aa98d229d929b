/*
 * Drives simulated fingers through the event system and checks which objects hear about them, in
 * what order, and how buttons, scroll views and sliders react. Listener components write their
 * notifications to a journal owned by the fixture, so a test can compare a whole sequence at once.
 * A press is raycast to a target, handed to a handler there or on an ancestor, and may end as a
 * click or turn into a drag. The scroll and slider fixtures extend the pointer fixture and so run
 * with its event system already in place.
 */
#include "platform/ui/EventSystem.h"

#include "UiTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::EventSystem;
using Platform::Image;
using Platform::PointerEventData;
using Platform::Vector2;

using Journal = std::vector<std::string>;

// Writes every notification it hears as "<object>.<notification>".
class Listener : public Platform::Component,
                 public Platform::IPointerDownHandler,
                 public Platform::IPointerUpHandler,
                 public Platform::IPointerClickHandler,
                 public Platform::IPointerEnterHandler,
                 public Platform::IPointerExitHandler {
public:
    explicit Listener(Journal& journal) : journal(journal) {}
    void OnPointerDown(const PointerEventData& data) override { Note("Down", data); }
    void OnPointerUp(const PointerEventData& data) override { Note("Up", data); }
    void OnPointerClick(const PointerEventData& data) override { Note("Click", data); }
    void OnPointerEnter(const PointerEventData& data) override { Note("Enter", data); }
    void OnPointerExit(const PointerEventData& data) override { Note("Exit", data); }

    // Overwritten by each notification, so after a tap it holds the data that came with Exit.
    PointerEventData last;

protected:
    void Note(const std::string& what, const PointerEventData& data) {
        journal.push_back(Name() + "." + what);
        last = data;
    }

private:
    // A reference, so several listeners can share one journal and their entries interleave in the
    // order they were sent. The journal must outlive the listener's last notification.
    Journal& journal;
};

class DragListener : public Listener,
                     public Platform::IBeginDragHandler,
                     public Platform::IDragHandler,
                     public Platform::IEndDragHandler {
public:
    using Listener::Listener;
    void OnBeginDrag(const PointerEventData& data) override { Note("BeginDrag", data); }
    void OnDrag(const PointerEventData& data) override { Note("Drag", data); }
    void OnEndDrag(const PointerEventData& data) override { Note("EndDrag", data); }
};

class UiPointer : public UiTest::UiFixture {
protected:
    // A 100 x 100 image centred at `offset` from the canvas centre (270, 480).
    Platform::Object& Panel(const std::string& name, Vector2 offset = {},
                            Platform::Object* parent = nullptr) {
        Platform::Object& object = Node(name, UiTest::Centred({100, 100}, offset), parent);
        object.AddComponent<Image>();
        return object;
    }
    Platform::Button& ButtonOn(Platform::Object& object) {
        auto& button = object.AddComponent<Platform::Button>();
        // The handler captures the fixture, so clicks on any button made here add up in the one
        // counter.
        button.onClick.Add([this] { ++clicks; });
        return button;
    }

    // Members are built in declaration order, so the object exists before the component is added
    // to it. Derived fixtures build their own objects after these.
    Platform::Object& systemObject = Platform::CreateObject("EventSystem");
    EventSystem& system = systemObject.AddComponent<EventSystem>();
    Journal journal;
    int clicks = 0;
    const Vector2 centre{270, 480};
};

TEST_F(UiPointer, ATapSendsEnterDownUpClickExitInOrder) {
    Platform::Object& panel = Panel("Panel");
    auto& listener = panel.AddComponent<Listener>(journal);
    Tap(centre);
    EXPECT_EQ(journal, (Journal{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click", "Panel.Exit"}));
    // These were delivered with Exit, the last notification: the pressed object and the press
    // position are still filled in after the finger has lifted.
    EXPECT_EQ(listener.last.pressed.Get(), &panel);
    EXPECT_EQ(listener.last.pressPosition, centre);
}

TEST_F(UiPointer, NotificationsGoToTheNearestAncestorWithAHandler) {
    Platform::Object& card = Panel("Card");
    card.AddComponent<Listener>(journal);
    Platform::Object& icon = Panel("Icon", {}, &card);
    // The small icon covers the card's centre and is the graphic that gets hit. It has no
    // listener, so the card hears the tap and the entries carry the card's name.
    RectOf(icon).sizeDelta = {20, 20};
    Tap(centre);
    EXPECT_EQ(journal, (Journal{"Card.Enter", "Card.Down", "Card.Up", "Card.Click", "Card.Exit"}));
}

TEST_F(UiPointer, APressThatDragsSendsDragsAndNoClick) {
    Panel("Panel").AddComponent<DragListener>(journal);
    // A move of 30 pixels in three steps gives two Drag entries after BeginDrag. Up comes before
    // EndDrag, and the Click a tap would have sent is missing.
    Drag(centre, centre + Vector2{0, 30}, 3);
    EXPECT_EQ(journal, (Journal{"Panel.Enter", "Panel.Down", "Panel.BeginDrag", "Panel.Drag", "Panel.Drag",
                                "Panel.Up", "Panel.EndDrag", "Panel.Exit"}));
}

TEST_F(UiPointer, AWobbleUnderTheDragThresholdStillClicks) {
    Panel("Panel").AddComponent<DragListener>(journal);
    // The finger ends sqrt(6 * 6 + 6 * 6), about 8.5 pixels, from where it went down, which is too
    // little to start a drag.
    Drag(centre, centre + Vector2{6, 6}, 2);
    EXPECT_EQ(journal, (Journal{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click", "Panel.Exit"}));
}

TEST_F(UiPointer, ReleasingOverAnotherObjectIsNoClick) {
    Panel("Left", {-100, 0}).AddComponent<Listener>(journal);
    Panel("Right", {100, 0}).AddComponent<Listener>(journal);
    // Enter and Exit follow the finger, but Up goes to the object that was pressed. Left therefore
    // hears Up after its Exit, and Right hears no Down, Up or Click.
    Down(centre - Vector2{100, 0});
    MoveTo(centre + Vector2{100, 0});
    Up(centre + Vector2{100, 0});
    EXPECT_EQ(journal,
              (Journal{"Left.Enter", "Left.Down", "Left.Exit", "Right.Enter", "Left.Up", "Right.Exit"}));
}

TEST_F(UiPointer, FingersAreFollowedApart) {
    Panel("Left", {-100, 0}).AddComponent<Listener>(journal);
    Panel("Right", {100, 0}).AddComponent<Listener>(journal);
    // The last argument tells the fingers apart. The second finger entering Right does not make
    // the first one exit Left, and each lift clicks the panel its own finger pressed.
    Down(centre - Vector2{100, 0}, 0);
    Down(centre + Vector2{100, 0}, 1);
    Up(centre - Vector2{100, 0}, 0);
    Up(centre + Vector2{100, 0}, 1);
    EXPECT_EQ(journal, (Journal{"Left.Enter", "Left.Down", "Right.Enter", "Right.Down", "Left.Up",
                                "Left.Click", "Left.Exit", "Right.Up", "Right.Click", "Right.Exit"}));
}

TEST_F(UiPointer, RaycastsFindOnlyLiveTargetsTopmostFirst) {
    Platform::Object& back = Panel("Back");
    back.GetComponent<Image>()->color = Platform::Color::Clear(); // invisible, still a target
    Platform::Object& front = Panel("Front");
    // The next three panels are created after Front and would lie on top of it, so each would show
    // up in the result if its switch were ignored.
    Panel("Off").SetActive(false);
    Panel("Untargeted").GetComponent<Image>()->raycastTarget = false;
    Panel("Disabled").GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::RaycastAll(centre), (std::vector<Platform::Object*>{&front, &back}));
    EXPECT_TRUE(EventSystem::IsPointerOverUi(centre));
    EXPECT_FALSE(EventSystem::IsPointerOverUi({10, 10}));
    // Back and Front are still active and enabled; switching off their canvas is enough to take
    // them out of raycasts.
    canvas.SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUi(centre));
}

TEST_F(UiPointer, AClipHidesTheContentOutsideItFromPresses) {
    Platform::Object& view = Node("View", UiTest::Centred({100, 100}));
    view.AddComponent<Platform::RectMask>();
    Platform::Object& item = Panel("Item", {0, 0}, &view);
    // The item spans y 330 to 630 but the view only 430 to 530. The second raycast, at y 580, is
    // inside the item and outside the view.
    RectOf(item).sizeDelta = {100, 300};
    EXPECT_EQ(EventSystem::Raycast(centre), &item);
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2{0, 100}), nullptr)
        << "below the view, the item is hidden";
}

TEST_F(UiPointer, AButtonUnderABlockingOverlayIsNotClicked) {
    Platform::Object& button = Panel("Button");
    ButtonOn(button);
    // Created after the button, so it is drawn over it and takes the press, although it has no
    // handler of its own.
    Platform::Object& overlay = Panel("Overlay");
    auto& group = overlay.AddComponent<Platform::CanvasGroup>();
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Raycast(centre), &overlay);

    group.blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "the press went through to the button below";
    EXPECT_EQ(EventSystem::Raycast(centre), &button);
}

TEST_F(UiPointer, AGroupThatIsNotInteractableStopsClicksButStillCatchesPresses) {
    Platform::Object& popup = Node("Popup", UiTest::Centred({300, 300}));
    auto& group = popup.AddComponent<Platform::CanvasGroup>();
    group.interactable = false;
    Platform::Object& button = Panel("Button", {}, &popup);
    // The button's own interactable flag is left alone; its Disabled state comes from the group on
    // its parent.
    auto& control = ButtonOn(button);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(control.State(), Platform::ButtonState::Disabled);
    EXPECT_TRUE(EventSystem::IsPointerOverUi(centre)) << "a frozen popup still keeps presses off the world";

    group.interactable = true;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, AButtonThatIsNotInteractableIgnoresTapsAndLooksDisabled) {
    Platform::Object& object = Panel("Button");
    auto& button = ButtonOn(object);
    // Here the flag is on the button itself and no group is involved, yet the result matches that
    // of a frozen group: no click and the disabled look.
    button.interactable = false;
    Tap(centre);
    engine.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(object.GetComponent<Image>()->Tint(), button.disabledColor);
}

TEST_F(UiPointer, AButtonLooksPressedOnlyWhileTheFingerIsOnIt) {
    Platform::Object& object = Panel("Button");
    auto& button = ButtonOn(object);
    const Image& image = *object.GetComponent<Image>();
    Down(centre);
    EXPECT_EQ(button.State(), Platform::ButtonState::Pressed);
    EXPECT_EQ(image.Tint(), button.pressedColor);
    // The button reaches 50 pixels from its centre, so a move of 200 leaves it. The press is
    // remembered while the finger is away, which is why coming back shows Pressed again without a
    // new Down.
    MoveTo(centre + Vector2{0, 200});
    EXPECT_EQ(button.State(), Platform::ButtonState::Normal) << "slid off";
    MoveTo(centre);
    EXPECT_EQ(button.State(), Platform::ButtonState::Pressed) << "slid back on";
    MoveTo(centre + Vector2{0, 200});
    Up(centre + Vector2{0, 200});
    EXPECT_EQ(button.State(), Platform::ButtonState::Normal);
    EXPECT_EQ(image.Tint(), button.normalColor);
    EXPECT_EQ(clicks, 0) << "released off the button";
}

TEST_F(UiPointer, SwitchingTheEventSystemOffLetsGoOfHeldFingers) {
    Panel("Panel").AddComponent<DragListener>(journal);
    Down(centre);
    MoveTo(centre + Vector2{0, 40});
    // Switching off ends the gesture as a lift would, with Up, EndDrag and Exit, so no object is
    // left believing it is still held or dragged. No Click is sent.
    system.SetEnabled(false);
    EXPECT_EQ(journal, (Journal{"Panel.Enter", "Panel.Down", "Panel.BeginDrag", "Panel.Drag", "Panel.Up",
                                "Panel.EndDrag", "Panel.Exit"}));
    Up(centre);
    EXPECT_EQ(journal.size(), 7u) << "the lifted finger is not heard twice";
}

TEST_F(UiPointer, WithTwoEventSystemsLoadedOnlyOneSpeaks) {
    Platform::Object& button = Panel("Button");
    ButtonOn(button);
    Platform::CreateObject("SecondSceneEventSystem").AddComponent<EventSystem>();
    // If both systems handled the tap, the counter would read 2 here.
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::Current(), &system);

    // The count goes from 1 to 2, so the second system handles the new tap by itself.
    system.SetEnabled(false);
    Tap(centre);
    EXPECT_EQ(clicks, 2) << "the other takes over";
}

// The view spans x 170 to 370 and y 380 to 580. The list starts at y 380 and ends at 980, so 400
// pixels of it are hidden at first; the expected values below are offsets from that 380.
class UiScrollRect : public UiPointer {
protected:
    // A 200 x 200 view over a 200 x 600 list whose top starts at the view's top.
    Platform::Object& view = Node("View", UiTest::Centred({200, 200}));
    Platform::ScrollRect& scroll = view.AddComponent<Platform::ScrollRect>();
    Platform::Object& list = Node("List", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600}}, &view);
    Platform::Object& entry = Panel("Entry", {}, &list);

    void SetUp() override {
        // Gives the view a graphic to hit where no entry lies under the finger; the list has none
        // of its own.
        view.AddComponent<Image>();
        scroll.content = &RectOf(list);
        // Hung from the list's top edge, with its centre 50 below it, the 100 x 100 entry covers y
        // 380 to 480 and moves along when the list scrolls.
        RectOf(entry).anchorMin = RectOf(entry).anchorMax = {0.5f, 1};
        RectOf(entry).anchoredPosition = {0, -50};
        engine.Step();
    }
    float ListTop() { return RectOf(list).Rect().y; }
};

TEST_F(UiScrollRect, ADragMovesTheContentWithTheFinger) {
    std::vector<Vector2> positions;
    scroll.onValueChanged.Add([&positions](Vector2 p) { positions.push_back(p); });
    Drag(centre, centre - Vector2{0, 100}, 4);
    EXPECT_FLOAT_EQ(ListTop(), 380 - 100);
    ASSERT_FALSE(positions.empty());
    // 1 is the top and 0 the bottom, so 100 of 400 scrolled reads as 1 - 100 / 400 = 0.75.
    EXPECT_FLOAT_EQ(positions.back().y, 0.75f) << "a quarter of the 400 hidden below is scrolled";
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 0.75f);
}

TEST_F(UiScrollRect, TheContentIsHeldWithinTheView) {
    Drag(centre, centre + Vector2{0, 150}, 3);
    EXPECT_FLOAT_EQ(ListTop(), 380) << "the top cannot be pulled below the view's top";
    // The finger asks for 900, but only 400 are hidden; the list stops with its top at -20 and its
    // bottom at 580, level with the view's.
    Drag(centre, centre - Vector2{0, 900}, 3);
    EXPECT_FLOAT_EQ(ListTop(), 380 - 400) << "nor the bottom above the view's bottom";
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 0);
    EXPECT_FLOAT_EQ(RectOf(list).Rect().x, 170) << "a vertical list does not move sideways";
}

TEST_F(UiScrollRect, TheNormalisedPositionCanBeSet) {
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(ListTop(), 380 - 200);
    scroll.SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(ListTop(), 380);
}

TEST_F(UiScrollRect, ShrunkenContentSettlesBackInBounds) {
    scroll.SetNormalizedPosition({0, 0});
    // With its top at -20, a 300 high list would end at 280 and leave the view's lower part empty.
    // The step lets it settle at 280, where its bottom meets 580 again.
    RectOf(list).sizeDelta.y = 300;
    engine.Step();
    EXPECT_FLOAT_EQ(ListTop(), 380 - 100);
}

TEST_F(UiScrollRect, AButtonInTheListScrollsInsteadOfClickingWhenDragged) {
    ButtonOn(entry);
    // Read before the drag, because the entry moves with the list.
    const Vector2 onEntry = CentreOf(entry);
    Drag(onEntry, onEntry - Vector2{0, 60}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(ListTop(), 380 - 60);
    // The entry now covers y 320 to 420 with its centre at 370, above the view's top at 380. The
    // tap at y 400 further down hits the part that still shows.
    Tap(CentreOf(entry));
    EXPECT_EQ(clicks, 0) << "its centre has scrolled above the view";
    Tap({270, 400});
    EXPECT_EQ(clicks, 1) << "its lower part is still shown";
}

TEST_F(UiScrollRect, TheViewClipsWhatItHolds) {
    Platform::DrawList drawn;
    // An image needs no fonts, so that slot stays null. No RectMask is added in this fixture
    // either; the clip comes from the scroll view.
    Platform::DrawContext context{nullptr, engine.ScreenSize(), nullptr, &drawn};
    entry.GetComponent<Image>()->Draw(context);
    ASSERT_EQ(drawn.commands.size(), 1u);
    EXPECT_EQ(drawn.commands[0].clip, (Platform::PixelRect{170, 380, 200, 200}));
}

class UiSlider : public UiPointer {
protected:
    // 200 wide, from x 170 to 370.
    Platform::Object& object = Panel("Slider");
    Platform::Slider& slider = object.AddComponent<Platform::Slider>();
    Platform::Object& fill = Node("Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &object);
    std::vector<float> reported;

    // The range 0 to 10 over 200 pixels makes 20 pixels one unit. The handler is added last, so
    // setting up the range cannot put entries in the list.
    void SetUp() override {
        RectOf(object).sizeDelta = {200, 40};
        slider.minValue = 0;
        slider.maxValue = 10;
        slider.wholeNumbers = true;
        slider.fillRect = &RectOf(fill);
        slider.onValueChanged.Add([this](float value) { reported.push_back(value); });
    }
};

TEST_F(UiSlider, AFingerSetsWholeNumberValues) {
    // The value is (x - 170) / 200 * 10, rounded and held in range. Five finger events give three
    // reports, because an event that leaves the value unchanged is not reported.
    Down({170 + 47, 480});    // 2.35
    MoveTo({170 + 150, 480}); // 7.5
    MoveTo({170 + 155, 480}); // 7.75, still 8
    MoveTo({500, 480});       // beyond the end
    Up({500, 480});
    EXPECT_EQ(reported, (std::vector<float>{2, 8, 10}));
    EXPECT_EQ(slider.Value(), 10);
    EXPECT_FLOAT_EQ(RectOf(fill).anchorMax.x, 1);
}

TEST_F(UiSlider, ValuesStayInRangeAndTheFillFollows) {
    slider.SetValue(4.4f);
    EXPECT_EQ(slider.Value(), 4);
    // The fill covers 4 / 10 of 200 pixels.
    EXPECT_FLOAT_EQ(RectOf(fill).Rect().width, 80);
    slider.SetValue(-3);
    EXPECT_EQ(slider.Value(), 0);
    // Sets the value without adding to the reports, so the list still ends with the 0 that -3 was
    // held to.
    slider.SetValueWithoutNotify(7);
    EXPECT_EQ(reported, (std::vector<float>{4, 0}));
    // The stored 7 is now above the range; reading the value gives 5 without another SetValue.
    slider.maxValue = 5;
    EXPECT_EQ(slider.Value(), 5);
}

TEST_F(UiSlider, ASliderThatIsNotInteractableIgnoresTheFinger) {
    slider.interactable = false;
    Drag({200, 480}, {350, 480}, 3);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(slider.Value(), 0);
}

} // namespace
