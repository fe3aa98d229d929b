/*
 * Checks the three event buses, plain, data and gui, and how each behaves when the event manager
 * is absent, not yet awake or prepared. A probe subscribes to one bus under a name, keeps the
 * token it gets, and counts the triggers that arrive. The subscriptions live apart from any
 * manager object: they survive its removal and can still be reached by a trigger. What differs
 * between the buses is the guard on subscribing and unsubscribing, which the parameter tables
 * spell out case by case.
 */
#include "framework/managers/EventManager.h"

#include "ManagersTest.h"
#include "platform/core/Scene.h"

#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

using Platform::CreateObject;
using Platform::Object;
using Vog::Managers::EventManager;
using Vog::Managers::VogEventData;

// Must match the logged text, since LoggedError is asked for this message in the cases with and
// without an error.
constexpr const char* MISSING_MANAGER = "One active Vog::Managers::EventManager is needed in the scene";

// The numeric values serve as indexes into the probe list of KeepsItsNamesApartFromTheOtherBuses,
// so a new order here needs the same order there.
enum class Bus { Plain, Data, Gui };

// One listener on one bus that counts what reaches it.
class BusProbe {
public:
    BusProbe(Bus bus, std::string name) : bus(bus), name(std::move(name)) {}

    // The callbacks capture this, so a probe must stay alive and at the same address while it is
    // subscribed. Copying or moving it afterwards would leave the bus counting on the old object.
    void Subscribe() {
        switch (bus) {
        case Bus::Plain:
            token = EventManager::StartListening(name, [this] { ++received; });
            break;
        case Bus::Data:
            // The parameter type of the lambda selects the bus: no parameter is plain,
            // VogEventData is data, and a string is gui.
            token = EventManager::StartListening(name, [this](const VogEventData&) { ++received; });
            break;
        case Bus::Gui:
            token = EventManager::StartListening(name, [this](const std::string&) { ++received; });
            break;
        }
    }

    void Unsubscribe() {
        // The kind of token held by the variant picks the matching StopListening overload, so no
        // switch on bus is needed. Call Subscribe first, as the variant otherwise holds an empty
        // plain token.
        std::visit([this](auto subscription) { EventManager::StopListening(name, subscription); }, token);
    }

    void Trigger() const {
        switch (bus) {
        case Bus::Plain:
            EventManager::TriggerEvent(name);
            break;
        case Bus::Data:
            EventManager::TriggerEvent(name, VogEventData{});
            break;
        case Bus::Gui:
            EventManager::TriggerGuiEvent(name);
            break;
        }
    }

    int received = 0;

private:
    Bus bus;
    std::string name;
    std::variant<EventManager::PlainBus::Token, EventManager::DataBus::Token, EventManager::GuiBus::Token>
        token;
};

const char* BusName(Bus bus) {
    switch (bus) {
    case Bus::Plain:
        return "Plain";
    case Bus::Data:
        return "Data";
    case Bus::Gui:
        return "Gui";
    }
    // Reached just for a value outside the enumerators; the switch has no default, so compilers
    // can warn when a new bus is not handled.
    return "?";
}

class EventManagerTest : public ManagersTest::ManagersTest {
protected:
    EventManager& AddEventManager() { return CreateObject("Events").AddComponent<EventManager>(); }

    // Needs an existing manager, since Instance is dereferenced unchecked. The step after Destroy
    // lets the engine carry out the removal before the test goes on.
    void RemoveEventManager() {
        Platform::Destroy(EventManager::Instance()->GetObject());
        engine.Step();
    }
};

// GoogleTest finds this overload by argument type and uses it to show the parameter in failure
// messages.
void PrintTo(Bus bus, std::ostream* out) {
    *out << BusName(bus);
}

// For each bus, reached says whether a trigger arrives after subscribing with no manager, and
// error whether the missing manager is logged.
struct SubscribeCase {
    Bus bus;
    bool reached;
    bool error;
};

void PrintTo(const SubscribeCase& row, std::ostream* out) {
    *out << BusName(row.bus);
}

class SubscribingWithoutAManager : public EventManagerTest,
                                   public ::testing::WithParamInterface<SubscribeCase> {};

TEST_P(SubscribingWithoutAManager, WorksOnTheDataAndGuiBusesOnly) {
    BusProbe probe(GetParam().bus, "roomEntered");
    probe.Subscribe();
    probe.Trigger();

    // The plain bus refuses the subscription and logs, so its count stays 0. The other two accept
    // it silently and count 1.
    EXPECT_EQ(probe.received, GetParam().reached ? 1 : 0);
    EXPECT_EQ(LoggedError(MISSING_MANAGER), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(EventManager, SubscribingWithoutAManager,
                         ::testing::Values(SubscribeCase{Bus::Plain, false, true},
                                           SubscribeCase{Bus::Data, true, false},
                                           SubscribeCase{Bus::Gui, true, false}),
                         [](const auto& info) { return std::string(BusName(info.param.bus)); });

// What stands at the moment of unsubscribing; the subscription was made while a manager existed.
enum class ManagerState { Gone, PlacedInASceneBeingBuilt, Prepared };

const char* StateName(ManagerState state) {
    switch (state) {
    case ManagerState::Gone:
        return "Gone";
    case ManagerState::PlacedInASceneBeingBuilt:
        return "PlacedInASceneBeingBuilt";
    case ManagerState::Prepared:
        return "Prepared";
    }
    return "?";
}

// Here removed tells whether the unsubscribe took effect, and error whether it logged the missing
// manager. The two are independent: the data bus with no manager does neither.
struct UnsubscribeCase {
    Bus bus;
    ManagerState state;
    bool removed;
    bool error;
};

void PrintTo(const UnsubscribeCase& row, std::ostream* out) {
    *out << BusName(row.bus) << " " << StateName(row.state);
}

class Unsubscribing : public EventManagerTest, public ::testing::WithParamInterface<UnsubscribeCase> {
protected:
    // Brings about the given state and unsubscribes within it, so the moment of the call is what
    // each case varies.
    void UnsubscribeWhile(ManagerState state, BusProbe& probe) {
        switch (state) {
        case ManagerState::Gone:
            probe.Unsubscribe();
            break;
        case ManagerState::PlacedInASceneBeingBuilt:
            // Reading Instance finds, and prepares, a manager that has not woken; Prepared() does not look.
            engine.Scenes().Register("Later", [&probe](Platform::Scene& scene) {
                // The manager is created first, so that it exists but has not woken when the probe
                // unsubscribes on the next line.
                scene.CreateObject("Events").AddComponent<EventManager>();
                probe.Unsubscribe();
            });
            // Load runs the builder before the caller's next trigger, and the builder refers to
            // the probe, which must therefore outlive this call.
            engine.Scenes().Load("Later");
            break;
        case ManagerState::Prepared:
            AddEventManager();
            probe.Unsubscribe();
            break;
        }
    }
};

TEST_P(Unsubscribing, HonoursEachBussGuard) {
    const UnsubscribeCase& row = GetParam();
    BusProbe probe(row.bus, "roomEntered");
    AddEventManager();
    probe.Subscribe();
    // Removing the manager leaves the subscription in place. The "Gone" rows rely on this: the
    // later trigger still reaches the probe.
    RemoveEventManager();

    UnsubscribeWhile(row.state, probe);
    probe.Trigger();

    // One trigger follows the unsubscribe, so 0 means the subscription was taken out and 1 means
    // it was left in.
    EXPECT_EQ(probe.received, row.removed ? 0 : 1);
    EXPECT_EQ(LoggedError(MISSING_MANAGER), row.error);
}

// Plain and gui look for an instance: they log when there is none, and succeed with one that has
// not woken. Data asks whether a manager is prepared, so it skips silently in both of those
// states. With a prepared manager all three remove the subscription.
INSTANTIATE_TEST_SUITE_P(
    EventManager, Unsubscribing,
    ::testing::Values(UnsubscribeCase{Bus::Plain, ManagerState::Gone, false, true},
                      UnsubscribeCase{Bus::Data, ManagerState::Gone, false, false},
                      UnsubscribeCase{Bus::Gui, ManagerState::Gone, false, true},
                      UnsubscribeCase{Bus::Plain, ManagerState::PlacedInASceneBeingBuilt, true, false},
                      UnsubscribeCase{Bus::Data, ManagerState::PlacedInASceneBeingBuilt, false, false},
                      UnsubscribeCase{Bus::Gui, ManagerState::PlacedInASceneBeingBuilt, true, false},
                      UnsubscribeCase{Bus::Plain, ManagerState::Prepared, true, false},
                      UnsubscribeCase{Bus::Data, ManagerState::Prepared, true, false},
                      UnsubscribeCase{Bus::Gui, ManagerState::Prepared, true, false}),
    [](const auto& info) {
        return std::string(BusName(info.param.bus)) + "_" + StateName(info.param.state);
    });

class EachBus : public EventManagerTest, public ::testing::WithParamInterface<Bus> {};

TEST_P(EachBus, TriggeringBeforeAnySubscriptionIsNotReplayedLater) {
    AddEventManager();
    BusProbe probe(GetParam(), "levelWon");
    // Nobody listens yet, so this trigger is lost. The count must still be 0 after subscribing,
    // and becomes 1 with the second trigger.
    probe.Trigger();
    probe.Subscribe();
    EXPECT_EQ(probe.received, 0);

    probe.Trigger();
    EXPECT_EQ(probe.received, 1);
}

TEST_P(EachBus, KeepsItsNamesApartFromTheOtherBuses) {
    AddEventManager();
    // The order must follow the Bus enumerators, as the parameter is cast to an index. All probes
    // are in place before the first one subscribes, so their addresses no longer change.
    std::vector<BusProbe> probes{{Bus::Plain, "shared"}, {Bus::Data, "shared"}, {Bus::Gui, "shared"}};
    for (BusProbe& probe : probes) {
        probe.Subscribe();
    }

    probes[static_cast<int>(GetParam())].Trigger();

    for (const BusProbe& probe : probes) {
        // Compares addresses to find the probe that was triggered; it must count 1 and the others
        // 0, though all share a name.
        EXPECT_EQ(probe.received, &probe == &probes[static_cast<int>(GetParam())] ? 1 : 0);
    }
}

TEST_P(EachBus, StopListeningTakesOutExactlyThatSubscription) {
    AddEventManager();
    BusProbe kept(GetParam(), "doorOpened");
    // Same bus and same name as the other probe, so the token alone tells the two subscriptions
    // apart.
    BusProbe dropped(GetParam(), "doorOpened");
    kept.Subscribe();
    dropped.Subscribe();

    dropped.Unsubscribe();
    kept.Trigger();

    EXPECT_EQ(kept.received, 1);
    EXPECT_EQ(dropped.received, 0);
}

INSTANTIATE_TEST_SUITE_P(EventManager, EachBus, ::testing::Values(Bus::Plain, Bus::Data, Bus::Gui),
                         [](const auto& info) { return std::string(BusName(info.param)); });

TEST_F(EventManagerTest, TheDataBusTakesSubscriptionsBeforeAnyManagerAndDropsThemOnlyOnceOneIsPrepared) {
    BusProbe probe(Bus::Data, "MetaEvent");
    probe.Subscribe();
    probe.Trigger();
    // Ignored without a word, because no manager is prepared: the next trigger still arrives and
    // brings the count to 2. The same call works once a manager exists, and the count stays at 2.
    probe.Unsubscribe();
    probe.Trigger();
    EXPECT_EQ(probe.received, 2);

    AddEventManager();
    probe.Unsubscribe();
    probe.Trigger();
    EXPECT_EQ(probe.received, 2);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

struct StarsCollected : VogEventData {
    int stars = 0;
};

TEST_F(EventManagerTest, ADataPayloadReachesItsListenersWhole) {
    std::vector<std::string> seen;
    EventManager::StartListening("GameplayEvent", [&seen](const VogEventData& data) {
        // The cast succeeds if the payload arrives by reference as its derived type. A copy made
        // as the base type would lose the stars and show up as -1.
        const auto* stars = dynamic_cast<const StarsCollected*>(&data);
        seen.push_back(std::to_string(stars ? stars->stars : -1) + " " + data.GetMetaData("level") + "|" +
                       data.GetMetaData("missing") + "|");
    });
    StarsCollected payload;
    payload.stars = 3;
    payload.metaData = {{"level", "Crypt_2"}};

    EventManager::TriggerEvent("GameplayEvent", payload);

    // The missing key reads as an empty string, hence nothing between the two bars.
    EXPECT_EQ(seen, std::vector<std::string>{"3 Crypt_2||"});
}

TEST_F(EventManagerTest, GuiTriggersTurnTheirArgumentIntoTheTextPayload) {
    std::vector<std::string> payloads;
    EventManager::StartListening("RewardedButtonUpdate",
                                 [&payloads](const std::string& text) { payloads.push_back(text); });

    EventManager::TriggerGuiEvent("RewardedButtonUpdate");
    // A string literal converts to bool more readily than to std::string, so this pins down that
    // it arrives as "ready" and not as "True".
    EventManager::TriggerGuiEvent("RewardedButtonUpdate", "ready");
    EventManager::TriggerGuiEvent("RewardedButtonUpdate", true);
    EventManager::TriggerGuiEvent("RewardedButtonUpdate", false);
    EventManager::TriggerGuiEvent("RewardedButtonUpdate", 2.5f);
    EventManager::TriggerGuiEvent("RewardedButtonUpdate", 0.1f);
    EventManager::TriggerGuiEvent("RewardedButtonUpdate", -3.0f);

    // Floats are written in short form: 0.1f gives "0.1" without extra digits, and -3.0f gives
    // "-3" without a decimal part.
    EXPECT_EQ(payloads, (std::vector<std::string>{"", "ready", "True", "False", "2.5", "0.1", "-3"}));
}

} // namespace
