/*
 * Checks the components that listen on the gui bus and pass the text payload on as nothing, a
 * bool, an int, a float or a string. The fixture starts with a manager, builds each listener on an
 * inactive object, and wakes it once its event name is set. A trigger then runs through the bus to
 * the listener, which parses the text and calls its own guiEvent. The later tests follow the
 * lifetime of the subscription through disabling, destruction, loss of the manager and the
 * alwaysListen flag.
 */
#include "framework/managers/GuiEventListener.h"

#include "ManagersTest.h"
#include "framework/managers/BoolGuiEventListener.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/FloatGuiEventListener.h"
#include "framework/managers/GuiEventListenerBase.h"
#include "framework/managers/IntGuiEventListener.h"
#include "framework/managers/StringGuiEventListener.h"

#include <functional>
#include <locale>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Platform::CreateObject;
using Platform::Object;
using Vog::Managers::BoolGuiEventListener;
using Vog::Managers::EventManager;
using Vog::Managers::FloatGuiEventListener;
using Vog::Managers::GuiEventListener;
using Vog::Managers::IntGuiEventListener;
using Vog::Managers::StringGuiEventListener;
using Journal = std::vector<std::string>;

constexpr const char* LOCK = "guiLockAllButtons";

class GuiEventListenerTest : public ManagersTest::ManagersTest {
protected:
    // Content sets the fields before the object wakes.
    template <class Listener>
    Listener& AddListener(const std::string& objectName, bool alwaysListen = false) {
        Object& object = CreateObject(objectName);
        // On an inactive object the added component does not wake yet, so it cannot subscribe
        // before its event name is filled in.
        object.SetActive(false);
        auto& listener = object.AddComponent<Listener>();
        listener.updateEventName = LOCK;
        listener.alwaysListen = alwaysListen;
        // Waking subscribes a normal listener under the name set above. Callbacks may still be
        // added to guiEvent afterwards, as the tests do, because they are run when an event
        // arrives.
        object.SetActive(true);
        return listener;
    }

    StringGuiEventListener& AddRecorder(const std::string& objectName, bool alwaysListen = false) {
        auto& listener = AddListener<StringGuiEventListener>(objectName, alwaysListen);
        // Copies the name, since the callback outlives this call, and writes to the fixture's
        // journal. Entries look like "A:after", or "A:" for an empty payload.
        listener.guiEvent.Add(
            [this, objectName](const std::string& value) { journal.push_back(objectName + ":" + value); });
        return listener;
    }

    // Takes any component but destroys the whole object that carries it, then steps the engine so
    // that the removal is done on return.
    void DestroyNow(Platform::Component& component) {
        Platform::Destroy(component.GetObject());
        engine.Step();
    }

    // Created with the fixture, so a prepared manager exists before the first listener subscribes.
    EventManager& events = CreateObject("Events").AddComponent<EventManager>();
    Journal journal;
};

TEST_F(GuiEventListenerTest, ListenersRunInTheOrderTheySubscribedWithTheEmptyPayload) {
    AddRecorder("A");
    AddRecorder("B");

    EventManager::TriggerGuiEvent(LOCK);

    EXPECT_EQ(journal, (Journal{"A:", "B:"}));
}

// What each kind of listener on the same name makes of one trigger.
struct PayloadCase {
    const char* name;
    std::function<void()> trigger;
    bool asBool;
    int asInt;
    float asFloat;
    std::string asString;
};

void PrintTo(const PayloadCase& row, std::ostream* out) {
    *out << row.name;
}

PayloadCase Text(const char* name, const char* text, bool asBool, int asInt, float asFloat) {
    // Captures just the pointer, so text must outlive the case; the table passes literals. The
    // explicit std::string selects the text trigger, and the string listener is expected to get
    // the text back unchanged, blanks included.
    return {name, [text] { EventManager::TriggerGuiEvent(LOCK, std::string(text)); }, asBool, asInt, asFloat,
            text};
}

class Payloads : public GuiEventListenerTest, public ::testing::WithParamInterface<PayloadCase> {};

TEST_P(Payloads, ReachEachKindOfListenerParsedOrWithItsFallback) {
    std::vector<bool> bools;
    std::vector<int> ints;
    std::vector<float> floats;
    int plain = 0;
    // Five kinds of listener share one event name, so a single trigger shows how each reads the
    // same payload.
    AddListener<BoolGuiEventListener>("Bool").guiEvent.Add([&bools](bool value) { bools.push_back(value); });
    AddListener<IntGuiEventListener>("Int").guiEvent.Add([&ints](int value) { ints.push_back(value); });
    AddListener<FloatGuiEventListener>("Float").guiEvent.Add(
        [&floats](float value) { floats.push_back(value); });
    AddListener<GuiEventListener>("Plain").guiEvent.Add([&plain] { ++plain; });
    AddRecorder("String");

    GetParam().trigger();

    // Comparing whole lists checks the number of calls as well as the value: a payload that cannot
    // be parsed still calls the listener once, with the fallback.
    EXPECT_EQ(bools, std::vector<bool>{GetParam().asBool});
    EXPECT_EQ(ints, std::vector<int>{GetParam().asInt});
    EXPECT_EQ(floats, std::vector<float>{GetParam().asFloat});
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(journal, Journal{"String:" + GetParam().asString});
}

// The whole text must parse, apart from surrounding blanks, or the fallback of false or 0 is used.
// So "3 keys" gives 0 for both number kinds, and "2.5" gives 0 as an int but 2.5 as a float.
// "99999999999" does not fit an int and falls back to 0, while the float still takes it.
INSTANTIATE_TEST_SUITE_P(
    GuiEventListeners, Payloads,
    ::testing::Values(
        PayloadCase{"NoArgument", [] { EventManager::TriggerGuiEvent(LOCK); }, false, 0, 0, ""},
        PayloadCase{"BoolTrue", [] { EventManager::TriggerGuiEvent(LOCK, true); }, true, 0, 0, "True"},
        PayloadCase{"BoolFalse", [] { EventManager::TriggerGuiEvent(LOCK, false); }, false, 0, 0, "False"},
        PayloadCase{"Float", [] { EventManager::TriggerGuiEvent(LOCK, 2.5f); }, false, 0, 2.5f, "2.5"},
        Text("BoolInAnyCaseWithBlanks", " tRUE\t", true, 0, 0), Text("BoolOtherWord", "yes", false, 0, 0),
        Text("Integer", "42", false, 42, 42), Text("IntegerWithSignsAndBlanks", " -7 ", false, -7, -7),
        Text("IntegerWithPlus", "+3", false, 3, 3), Text("DoubleSign", "+-3", false, 0, 0),
        Text("Decimal", "-0.125", false, 0, -0.125f), Text("Exponent", "1e3", false, 0, 1000),
        Text("IntegerOverflow", "99999999999", false, 0, 99999999999.0f),
        Text("CommaDecimal", "2,5", false, 0, 0), Text("TrailingText", "3 keys", false, 0, 0)),
    [](const auto& info) { return std::string(info.param.name); });

// A locale that writes two and a half as "2,5", with grouping, as a German phone would.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, so a stream using this locale
    // would write 1234.5 as "1.234,5".
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(GuiEventListenerTest, AFloatRoundTripsWhateverTheDevicesLocale) {
    // The locale takes ownership of the facet, so it needs no delete. The previous global locale
    // is kept because the change affects the whole process.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::vector<float> floats;
    AddListener<FloatGuiEventListener>("Float").guiEvent.Add(
        [&floats](float value) { floats.push_back(value); });
    AddRecorder("String");

    EventManager::TriggerGuiEvent(LOCK, 2.5f);
    EventManager::TriggerGuiEvent(LOCK, 1234.5f);
    // Put back before the checks, so that neither their messages nor later tests run under the
    // comma locale.
    std::locale::global(previous);

    EXPECT_EQ(floats, (std::vector<float>{2.5f, 1234.5f}));
    EXPECT_EQ(journal, (Journal{"String:2.5", "String:1234.5"}));
}

TEST_F(GuiEventListenerTest, AListenerDisabledAndEnabledAgainHearsEachLaterEventOnce) {
    StringGuiEventListener& listener = AddRecorder("A");
    // Disabling drops the subscription, and the event sent meanwhile is not delivered later.
    // Enabling subscribes once more, so "after" appears a single time.
    listener.SetEnabled(false);
    EventManager::TriggerGuiEvent(LOCK, std::string("while disabled"));
    listener.SetEnabled(true);

    EventManager::TriggerGuiEvent(LOCK, std::string("after"));

    EXPECT_EQ(journal, Journal{"A:after"});
}

TEST_F(GuiEventListenerTest, ADestroyedListenerHearsNothingMore) {
    DestroyNow(AddRecorder("A"));

    EventManager::TriggerGuiEvent(LOCK);

    EXPECT_TRUE(journal.empty());
}

TEST_F(GuiEventListenerTest, AListenerThatOutlivedTheManagerIsNeverCalledOnceDestroyed) {
    StringGuiEventListener& listener = AddRecorder("A");
    DestroyNow(events);
    // Without a prepared manager nothing unsubscribes, so the bus keeps the listener's subscription.
    DestroyNow(listener);

    // The bus still holds an entry for the destroyed listener. The trigger must pass over it
    // without calling the recorder.
    EventManager::TriggerGuiEvent(LOCK);

    EXPECT_TRUE(journal.empty());
}

TEST_F(GuiEventListenerTest, AnAlwaysListeningStringListenerFollowsFromStartListeningUntilDestroyed) {
    StringGuiEventListener& listener = AddRecorder("A", true);
    // With alwaysListen set, waking does not subscribe the string listener, so this event goes
    // unheard.
    EventManager::TriggerGuiEvent(LOCK, std::string("before start"));

    listener.StartListening();
    // The second call must not add another subscription, or each later entry would appear twice in
    // the journal.
    listener.StartListening();
    listener.SetEnabled(false);
    EventManager::TriggerGuiEvent(LOCK, std::string("while disabled"));
    // Enabling must not subscribe again either, as the subscription from StartListening was never
    // dropped by disabling.
    listener.SetEnabled(true);
    EventManager::TriggerGuiEvent(LOCK, std::string("enabled again"));
    DestroyNow(listener);
    EventManager::TriggerGuiEvent(LOCK, std::string("after destruction"));

    EXPECT_EQ(journal, (Journal{"A:while disabled", "A:enabled again"}));
}

TEST_F(GuiEventListenerTest, OtherListenersIgnoreAlwaysListen) {
    int heard = 0;
    // The flag is set but has no effect on this kind: it hears the first event without
    // StartListening and misses the second once disabled, which leaves the count at 1.
    auto& listener = AddListener<GuiEventListener>("A", true);
    listener.guiEvent.Add([&heard] { ++heard; });

    EventManager::TriggerGuiEvent(LOCK);
    listener.SetEnabled(false);
    EventManager::TriggerGuiEvent(LOCK);

    EXPECT_EQ(heard, 1);
}

} // namespace
