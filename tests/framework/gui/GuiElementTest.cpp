/*
 * Checks the order in which elements run their entry and leave hooks, how they look up named
 * pieces, and how screens and popups share reusable pieces. Test elements write a line into a
 * shared journal at each hook, and the tests compare that list with the order they expect. The
 * journal is reached through a global pointer that the Lifecycle fixture sets and clears, so hooks
 * that run outside its lifetime record nothing. The reusable tests use plain screens instead and
 * look at which pieces are active and where they hang.
 */
#include "GuiFixture.h"

#include "framework/gui/GuiElement.h"
#include "framework/gui/ReusablesManager.h"
#include "framework/managers/I18n.h"
#include "platform/ui/Label.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace GuiTest {
namespace {

using Vog::Gui::ElemState;
using Vog::Gui::GuiElement;
using Vog::Gui::SingleScreen;

// Global because AddComponent creates the elements without arguments, which leaves no way to hand
// them the list. Null means that notes are dropped.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& what) {
    if (journal) {
        journal->push_back(what);
    }
}

// Writes down what it sees at each hook of its entry.
class WatchedScreen : public SingleScreen {
public:
    void Reset() override { Note("Reset"); }
    void MakeVisible(bool active) override {
        // The base call does the actual showing or hiding; without it the later check of
        // active=yes would fail.
        SingleScreen::MakeVisible(active);
        Note(active ? "MakeVisible" : "MakeInvisible");
    }
    void BeforeEnter() override {
        const Platform::Label* label = GetElemByName<Platform::Label>("Title");
        // to_string gives six decimals, so 1 becomes "1.000000" and is cut to "1.0". A missing
        // label is noted as "?" instead of being dereferenced.
        Note(std::string("BeforeEnter active=") + (GetObject().ActiveSelf() ? "yes" : "no") +
             " interactable=" + (IsInteractable() ? "yes" : "no") + " alpha=" + std::to_string(Alpha()).substr(0, 3) +
             " title=" + (label ? label->text : "?"));
        // Used without a null check, so a WatchedScreen needs a UiAnimations component on its
        // object.
        const UiAnimations* animations = GetObject().GetComponent<UiAnimations>();
        Note(std::string("enter running=") + (animations->AnimationIsRunning() ? "yes" : "no"));
    }
    void AfterEnter() override { Note("AfterEnter"); }
};

class ChildElement : public GuiElement {
public:
    std::string name;
    bool throws = false;
    void BeforeEnter() override { Note(name + ".BeforeEnter"); }
    void AfterEnter() override {
        // Thrown before the note is written, so a broken child leaves no AfterEnter line.
        // BeforeEnter does not throw, and its line still appears.
        if (throws) {
            throw std::runtime_error("broken child");
        }
        Note(name + ".AfterEnter");
    }
    void AfterLeave() override {
        if (throws) {
            throw std::runtime_error("broken child");
        }
        Note(name + ".AfterLeave");
    }
};

class Lifecycle : public GuiFixture {
protected:
    Lifecycle() { journal = &notes; }
    // Runs before the notes member and the GuiFixture base are destroyed, so hooks fired during
    // the base's teardown find a null journal, not a dead list.
    ~Lifecycle() override { journal = nullptr; }

    ChildElement& Child(GuiElement& parent, std::string name) {
        // Uses the name before it is moved into the child below; swapping these steps would create
        // an object with an empty suffix.
        Platform::Object& object = Platform::CreateObject("GuiElement." + name, &parent.GetObject());
        auto& child = object.AddComponent<ChildElement>();
        child.name = std::move(name);
        return child;
    }

    std::vector<std::string> notes;
};

TEST_F(Lifecycle, BeforeEnterRunsItsStepsInOrder) {
    auto& screen = Make<WatchedScreen>("SingleScreen.Watched", gui.ScreensContainer(), 0.3f);
    Platform::Object& title = Platform::CreateObject("Label.Title", &screen.GetObject());
    title.AddComponent<Platform::Label>().text = "{Continue}";
    gui.RegisterLabels(screen.GetObject());
    Child(screen, "Child");
    // Starts transparent, so alpha=1.0 in the expected note proves that opening restores it before
    // BeforeEnter.
    screen.SetAlpha(0);

    gui.Open(screen);

    const std::vector<std::string> expected{
        "Reset",
        "MakeVisible",
        // Visible but not yet interactable, its labels translated (the key itself without a locale file).
        "BeforeEnter active=yes interactable=no alpha=1.0 title=" + std::string(Vog::Managers::I18n::Instance().Translate("{Continue}")),
        "enter running=no",
        "Child.BeforeEnter",
    };
    EXPECT_EQ(notes, expected);
    // The screen stays in this state while its enter animation runs and becomes Open only after
    // the frames below.
    EXPECT_TRUE(screen.IsInState(ElemState::Zombie));
    EXPECT_TRUE(screen.GetObject().GetComponent<UiAnimations>()->AnimationIsRunning()) << "triggered last";
    Frames(5);
    // The screen's own AfterEnter comes before its child's, the same order as for BeforeEnter.
    EXPECT_EQ(notes.at(notes.size() - 2), "AfterEnter");
    EXPECT_EQ(notes.back(), "Child.AfterEnter");
    EXPECT_TRUE(screen.IsInState(ElemState::Open));
}

TEST_F(Lifecycle, AChildThatThrowsIsReportedAndTheOthersStillRun) {
    auto& screen = Make<SingleScreen>("SingleScreen.S", gui.ScreensContainer());
    // This child throws twice, once when the screen has entered and once when it has left. Each
    // time its sibling must still get its call, so the list holds both Second lines and neither of
    // First's.
    Child(screen, "First").throws = true;
    Child(screen, "Second");
    auto& other = Make<SingleScreen>("SingleScreen.Other", gui.ScreensContainer());

    gui.Open(screen);
    gui.Open(other);

    EXPECT_EQ(notes, (std::vector<std::string>{"First.BeforeEnter", "Second.BeforeEnter", "Second.AfterEnter",
                                               "Second.AfterLeave"}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "broken child"));
    // The exceptions did not stop the switch: the second screen is current.
    EXPECT_EQ(gui.GetCurrent(), &other);
}

TEST_F(Lifecycle, NamedLookupsKeepTheFirstOfTwinsAndWarnOnce) {
    auto& screen = Make<SingleScreen>("SingleScreen.S", gui.ScreensContainer());
    Platform::Object& first = Platform::CreateObject("Label.Ok", &screen.GetObject());
    first.AddComponent<Platform::Label>();
    // A twin with the same name and component, so only the order of creation separates the two.
    Platform::CreateObject("Label.Ok", &screen.GetObject()).AddComponent<Platform::Label>();

    EXPECT_EQ(&screen.GetElemByName<Platform::Label>("Ok")->GetObject(), &first);
    // A second lookup of the same name, which must not add another warning to the one counted
    // below.
    screen.GetElemByName<Platform::Label>("Ok");
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "We got duplicate: Label.Ok inside of SingleScreen.S"));

    // Pieces added after the first lookup are not seen.
    Platform::CreateObject("Label.Late", &screen.GetObject()).AddComponent<Platform::Label>();
    EXPECT_EQ(screen.GetElemByName<Platform::Label>("Late"), nullptr);
}

TEST_F(Lifecycle, EmptyOpenAndCloseOfAPlainElementSayWhoCalledThem) {
    auto& element = Make<GuiElement>("GuiElement.Plain", gui.ScreensContainer());
    element.Open();
    element.Cancel();
    EXPECT_TRUE(LoggedError("An empty (not implemented) Open() function has just been called from GuiElement: GuiElement.Plain"));
    EXPECT_TRUE(LoggedError("An empty (not implemented) Cancel() function has just been called from GuiElement: GuiElement.Plain"));
}

TEST_F(Lifecycle, PendingNotificationDialogsRunTheGivenCallbackOnce) {
    int runs = 0;
    gui.DisplayPendingNotificationDialogs([&runs] { ++runs; });
    // Also shows that the first callback was not kept: it would run again here and raise the count
    // to 2.
    EXPECT_EQ(runs, 1);
    // Without a callback (as a refresh and Back call it) there is nothing to run and nothing to report.
    gui.DisplayPendingNotificationDialogs();
    auto& screen = Make<SingleScreen>("SingleScreen.S", gui.ScreensContainer());
    gui.Open(screen);
    screen.RefreshStatesAndValues();
    screen.Back();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

class Reusables : public GuiFixture {
protected:
    // Dereferenced at once, so the base fixture must already have created the manager when this
    // member is initialised.
    Vog::Gui::ReusablesManager& reusables = *Vog::Gui::ReusablesManager::InstanceIfPresent();

    Platform::Object& Piece(const std::string& name) {
        Platform::Object& piece = Platform::CreateObject(name, gui.ReusablesRoot());
        // Pieces start hidden, so a piece found active later was switched on by a screen or popup.
        piece.SetActive(false);
        return piece;
    }
};

TEST_F(Reusables, ScreensSwapTheirPiecesAndPopupsBorrowThemAndGiveThemBack) {
    Platform::Object& x = Piece("X");
    Platform::Object& y = Piece("Y");
    Platform::Object& z = Piece("Z");
    // Comes after the pieces are created, because this call collects those under the reusables
    // root.
    reusables.PrepareReusables();
    auto& a = Make<SingleScreen>("SingleScreen.A", gui.ScreensContainer());
    auto& b = Make<SingleScreen>("SingleScreen.B", gui.ScreensContainer());
    auto& popup = Make<Vog::Gui::Popup>("Popup.P", gui.PopupsContainer());
    a.reusables = {"X", "Y"};
    b.reusables = {"Y", "Z"};
    popup.reusables = {"Y"};

    gui.Open(a);
    EXPECT_TRUE(x.ActiveSelf() && y.ActiveSelf() && !z.ActiveSelf());
    // Going from X and Y to Y and Z hides X, shows Z and leaves the shared Y on.
    gui.Open(b);
    EXPECT_TRUE(!x.ActiveSelf() && y.ActiveSelf() && z.ActiveSelf());

    gui.OpenPopup(popup);
    EXPECT_EQ(y.Parent(), &reusables.GetPopupReusableContainer()) << "lifted above the popup";
    EXPECT_TRUE(y.ActiveSelf());
    gui.ClosePopup();
    EXPECT_EQ(y.Parent(), gui.ReusablesRoot());
    // Y stays on after the popup returns it, because the screen below still lists it.
    EXPECT_TRUE(y.ActiveSelf());
}

TEST_F(Reusables, DuplicateNamesWarnAndTheFirstPieceIsKept) {
    Platform::Object& first = Piece("X");
    Piece("X");
    reusables.PrepareReusables();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "duplicate reusable X"));
    // Compared by address, since both pieces have the same name.
    EXPECT_EQ(&reusables.GetReusable("X")->GetObject(), &first);
}

TEST_F(Reusables, ABlacklistedPieceStaysHidden) {
    Platform::Object& x = Piece("X");
    reusables.PrepareReusables();
    // The screen still asks for X when it opens, and the blacklist has to win over that request.
    reusables.AddReusableToBlacklist("X");
    auto& a = Make<SingleScreen>("SingleScreen.A", gui.ScreensContainer());
    a.reusables = {"X"};
    gui.Open(a);
    EXPECT_FALSE(x.ActiveSelf());
}

} // namespace
} // namespace GuiTest
