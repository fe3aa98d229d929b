/*
 * Drives AnalyticsManager with recording back-ends and checks what they receive, what is logged
 * and what the manager remembers. The fixture writes a schema into the content folder; Prepared()
 * then creates a manager, which loads that schema as it wakes, and gives it a back-end and a
 * source of global values. A logged event is looked up in the schema, has its globals merged with
 * the caller's parameters, and goes to the back-ends in the order they were added. A test whose
 * first load must see another schema, or none, has to change the content folder before creating
 * the manager. The helper tests reuse this set-up.
 */
#include "framework/managers/AnalyticsManager.h"

#include "framework/managers/AnalyticsHelper.h"
#include "framework/services/ServicesFixture.h"
#include "platform/core/Object.h"

#include <map>
#include <stdexcept>
#include <variant>

namespace {

using Vog::Managers::AnalyticsManager;
using Vog::Services::Analytics::AnalyticsSdkWrapperBase;
using Params = AnalyticsManager::Params;
using Platform::LogLevel;

// One delivery to a back-end. Params is an ordered sequence of pairs, so the defaulted comparison
// also fails when the same parameters arrive in a different order.
struct Received {
    std::string name;
    Params params;
    bool operator==(const Received&) const = default;
};

// A back-end that keeps what it was handed.
class RecordingWrapper : public AnalyticsSdkWrapperBase {
public:
    // Only a reference to the vector is kept, so it must outlive the last event logged through
    // this back-end.
    RecordingWrapper(std::string name, std::vector<Received>& received)
        : AnalyticsSdkWrapperBase(std::move(name)), received(received) {}
    void LogEvent(const std::string& eventName, const Params& parameters) override {
        // The back-end's name goes in front, as in "A:ev_plain", so that several back-ends can
        // share one vector and the order of deliveries between them stays visible.
        received.push_back({Name() + ":" + eventName, parameters});
    }

private:
    std::vector<Received>& received;
};

// The parameters listed for an event are the global values the manager must look up for it. The
// last two entries exist for the failure paths: the value function in Prepared() has no entry for
// "notAGlobal" and throws for "broken".
constexpr const char* SCHEMA = R"({"events": [
    {"name": "ev_game_start", "parameters": ["deviceID", "levelsCompleted"]},
    {"name": "ev_login_day", "parameters": ["day", "starsCollected"]},
    {"name": "ev_plain", "parameters": []},
    {"name": "ev_mystery", "parameters": ["notAGlobal"]},
    {"name": "ev_broken", "parameters": ["broken"]}
]})";

class AnalyticsManagerTest : public ServicesTest::ServicesFixture {
protected:
    // Written in the constructor so that the schema is on disk before a test body creates its
    // manager, since the first load happens during that creation.
    AnalyticsManagerTest() { WriteContent("Services/analyticsSchema.json", SCHEMA); }
    // The console switch is static and would otherwise stay on for the tests that run afterwards.
    ~AnalyticsManagerTest() override { AnalyticsManager::SetConsoleLogEnabled(false); }

    // The manager as start-up makes it: one recording back-end and the game's global values.
    AnalyticsManager& Prepared() {
        // The component wakes inside AddComponent because its object is active, so the first
        // schema load is already over when the back-end and the value function are attached below.
        auto& analytics = Platform::CreateObject("Analytics").AddComponent<AnalyticsManager>();
        analytics.AddAnalyticsSDK(std::make_unique<RecordingWrapper>("A", received))
            .SetCurrentParamValueFunc([](std::string_view name) -> std::string {
                // The transparent comparator std::less<> lets find() take the string_view
                // directly, without building a std::string for each lookup.
                static const std::map<std::string, std::string, std::less<>> values{
                    {"deviceID", "device-7f3a"},
                    {"levelsCompleted", "4"},
                    {"day", "2"},
                    {"starsCollected", "9"}};
                // Stands for a global whose getter fails; the manager has to catch this and still
                // send the event.
                if (name == "broken") {
                    throw std::runtime_error("no such value");
                }
                const auto found = values.find(name);
                // An unknown name yields an empty string instead of an error, which is what leads
                // "ev_mystery" into the manager's repair of empty values.
                return found == values.end() ? std::string() : found->second;
            });
        return analytics;
    }

    // Counts the log lines of level Exception that contain the fragment. An empty fragment is
    // found in any text, so Reports("") counts all of them, and comparing that with 0 asserts that
    // nothing was reported.
    std::size_t Reports(std::string_view fragment) const {
        std::size_t count = 0;
        for (const auto& line : log.Lines()) {
            count += line.level == LogLevel::Exception && line.text.find(fragment) != std::string::npos;
        }
        return count;
    }

    // Shared by the recording back-ends of a test and appended to by each delivery, so tests that
    // log in a loop clear it before each round.
    std::vector<Received> received;
};

TEST_F(AnalyticsManagerTest, KeepsWrappersAndEventsInTheOrderGiven) {
    AnalyticsManager& analytics = Prepared();
    analytics.AddAnalyticsSDK(std::make_unique<RecordingWrapper>("B", received));
    analytics.LogEvent("ev_game_start");
    analytics.LogEvent("ev_login_day", {{"day", "3"}});

    EXPECT_EQ(analytics.SdkWrapperNames(), (std::vector<std::string>{"A", "B"}));
    // LoggedEvents() keeps the parameters as the caller passed them: "ev_game_start" shows none
    // here, although the back-ends received its two globals.
    EXPECT_EQ(analytics.LoggedEvents(), (std::vector<AnalyticsManager::LoggedEvent>{
                                            {"ev_game_start", {}}, {"ev_login_day", {{"day", "3"}}}}));
    std::vector<std::string> order;
    for (const Received& event : received) {
        order.push_back(event.name);
    }
    // One event reaches both back-ends before the next event starts, hence A, B, A, B and not A,
    // A, B, B.
    EXPECT_EQ(order, (std::vector<std::string>{"A:ev_game_start", "B:ev_game_start", "A:ev_login_day",
                                               "B:ev_login_day"}));
}

TEST_F(AnalyticsManagerTest, StartUpMarkersAreNotRecorded) {
    AnalyticsManager& analytics = Prepared();
    AnalyticsManager::LogStartupMarker("app_start");
    EXPECT_TRUE(analytics.LoggedEvents().empty());
    EXPECT_TRUE(received.empty());
    // The marker leaves no line either, because console logging is off unless a test turns it on.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AnalyticsManagerTest, GlobalsComeInSchemaOrderAndTheCallersParametersReplaceThem) {
    struct Case {
        std::string event;
        Params extras;
        Params expected;
    };
    // The third case shows the whole merge. The schema gives deviceID and levelsCompleted in that
    // order; the caller's levelsCompleted of 5 replaces the global 4 but keeps its place, and
    // level, which the schema does not list, is appended. The result is deviceID, levelsCompleted,
    // level, even though the caller put level first.
    const std::vector<Case> cases{
        {"ev_game_start", {}, {{"deviceID", "device-7f3a"}, {"levelsCompleted", "4"}}},
        {"ev_login_day", {{"day", "3"}}, {{"day", "3"}, {"starsCollected", "9"}}},
        {"ev_game_start",
         {{"level", "Level_1"}, {"levelsCompleted", "5"}},
         {{"deviceID", "device-7f3a"}, {"levelsCompleted", "5"}, {"level", "Level_1"}}},
        // No globals and no extras: the back-ends get no parameters at all.
        {"ev_plain", {}, {}},
        {"ev_plain", {{"name", "Popup.Pause"}}, {{"name", "Popup.Pause"}}},
    };
    AnalyticsManager& analytics = Prepared();
    for (const Case& c : cases) {
        received.clear();
        analytics.LogEvent(c.event, c.extras);
        // An assertion that ends the test, because the next line reads element 0 and must not do
        // so on an empty vector.
        ASSERT_EQ(received.size(), 1u) << c.event;
        EXPECT_EQ(received[0], (Received{"A:" + c.event, c.expected})) << c.event;
    }
    EXPECT_EQ(Reports(""), 0u);
}

TEST_F(AnalyticsManagerTest, OneEntryOverloadSendsThatParameter) {
    // The name and value given as two separate strings must arrive just like a parameter list with
    // one entry.
    Prepared().LogEvent("ev_plain", "name", "Screen.Levels");
    EXPECT_EQ(received, (std::vector<Received>{{"A:ev_plain", {{"name", "Screen.Levels"}}}}));
}

TEST_F(AnalyticsManagerTest, NamesOutsideTheSchemaAreRefusedAndReported) {
    AnalyticsManager& analytics = Prepared();
    // Near misses on purpose: a different case and a trailing space must both fail, so a schema
    // name matches only when it is identical. The empty name is refused and reported in the same
    // way.
    for (const std::string name : {"ev_unknown", "EV_PLAIN", "ev_plain ", ""}) {
        received.clear();
        log.Clear();
        analytics.LogEvent(name);
        EXPECT_TRUE(received.empty()) << "'" << name << "'";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown analytics event " + name)) << "'" << name << "'";
        EXPECT_EQ(Reports("LogEvent, EventNameInvalid " + name), 1u) << "'" << name << "'";
    }
    // A refused event leaves no trace among the recent events, so that list holds nothing after
    // four refusals.
    EXPECT_TRUE(analytics.RecentEvents().empty());
}

TEST_F(AnalyticsManagerTest, EmptyAndFailingValuesAreRepairedToASpaceAndReported) {
    struct Case {
        std::string event;
        Params extras;
        Params expected;
        std::string report;
    };
    // Three ways to a bad value: a global that comes back empty, an empty string from the caller,
    // and a global whose getter throws. In each case the event is still sent with a single space
    // as the value. The throwing getter gets a report of its own, different from the one for empty
    // values.
    const std::vector<Case> cases{
        {"ev_mystery",
         {},
         {{"notAGlobal", " "}},
         "Event ev_mystery has empty (\"\") or null parameter value for parameter notAGlobal. It will be "
         "'fixed' by replacing \"\"/null with \" \", but, yeah, something may be wrong."},
        {"ev_plain", {{"item", ""}}, {{"item", " "}}, "parameter item."},
        {"ev_broken", {}, {{"broken", " "}}, "Wrong value of analytics param broken"},
    };
    AnalyticsManager& analytics = Prepared();
    for (const Case& c : cases) {
        received.clear();
        log.Clear();
        analytics.LogEvent(c.event, c.extras);
        ASSERT_EQ(received.size(), 1u) << c.event;
        EXPECT_EQ(received[0].params, c.expected) << c.event;
        EXPECT_EQ(Reports(c.report), 1u) << c.event;
    }
}

TEST_F(AnalyticsManagerTest, MutedAndUnpreparedManagersDropEverySilently) {
    AnalyticsManager& muted = Prepared();
    // Muting drops events outright and does not queue them: after unmuting, one more event makes
    // exactly one delivery, not two.
    muted.SetEventsMuted(true);
    muted.LogEvent("ev_plain");
    muted.LogEvent("ev_unknown");
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(muted.LoggedEvents().empty());
    muted.SetEventsMuted(false);
    muted.LogEvent("ev_plain");
    EXPECT_EQ(received.size(), 1u);

    // A manager on an inactive object never woke, so it was never prepared.
    Platform::Object& asleep = Platform::CreateObject("Asleep");
    // Must come before AddComponent, because on an active object the component would wake and load
    // the schema as soon as it is added.
    asleep.SetActive(false);
    auto& unprepared = asleep.AddComponent<AnalyticsManager>();
    std::vector<Received> unpreparedReceived;
    unprepared.AddAnalyticsSDK(std::make_unique<RecordingWrapper>("U", unpreparedReceived));
    log.Clear();
    unprepared.LogEvent("ev_plain");
    unprepared.LogEvent("ev_unknown");
    EXPECT_TRUE(unpreparedReceived.empty());
    // Logging does not make up for the missed preparation. Neither event starts a load, and not
    // even the unknown name is reported, since nothing is checked before preparation.
    EXPECT_EQ(unprepared.SchemaPrepAttempts(), 0);
    EXPECT_EQ(log.Lines().size(), 0u);
}

// Three loading attempts in a run, the one at preparation included; later events are dropped
// without touching the disk again.
TEST_F(AnalyticsManagerTest, AMissingSchemaIsTriedThreeTimesInAllThenEventsAreDropped) {
    // The fixture's constructor has already written the schema, so it has to go before Prepared()
    // triggers the first attempt.
    std::filesystem::remove(content.Path() / "Services/analyticsSchema.json");
    AnalyticsManager& analytics = Prepared();
    EXPECT_EQ(analytics.SchemaPrepAttempts(), 1);
    // Preparation has used attempt 1. The first two events spend attempts 2 and 3, and the
    // remaining three are dropped without another attempt, which leaves the counter at 3.
    for (int event = 0; event < 5; ++event) {
        analytics.LogEvent("ev_plain");
    }
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(analytics.SchemaPrepAttempts(), 3);
    EXPECT_EQ(Reports("Services/analyticsSchema - not found in Resources"), 3u);
    for (const char* attempt : {"(1 attempt)", "(2 attempt)", "(3 attempt)"}) {
        EXPECT_EQ(
            Reports(std::string("PrepareAnalyticsEvents, preparing analytics events failed ") + attempt), 1u)
            << attempt;
    }

    // The asset coming back later changes nothing: the attempts are spent.
    WriteContent("Services/analyticsSchema.json", SCHEMA);
    analytics.LogEvent("ev_plain");
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(analytics.SchemaPrepAttempts(), 3);
}

TEST_F(AnalyticsManagerTest, ASchemaFoundOnARetryLetsTheEventThrough) {
    std::filesystem::remove(content.Path() / "Services/analyticsSchema.json");
    AnalyticsManager& analytics = Prepared();
    // The file appears after the failed first attempt. The event then triggers attempt 2 itself
    // and is delivered by the same call, so the event that causes a successful retry is not lost.
    WriteContent("Services/analyticsSchema.json", SCHEMA);
    analytics.LogEvent("ev_plain");
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(analytics.SchemaPrepAttempts(), 2);
}

TEST_F(AnalyticsManagerTest, MalformedSchemasAreRefused) {
    // The list goes from the outside in: empty text, text that is not JSON, a root that is not an
    // object, events that are not an array, then faults inside a single entry. One bad entry is
    // enough to refuse the whole schema.
    const std::vector<std::string> schemas{
        "",
        "not json",
        "[]",
        R"({"events": {}})",
        R"({"events": [{"parameters": []}]})",
        R"({"events": [{"name": 3}]})",
        R"({"events": [{"name": "ev_plain", "parameters": "level"}]})",
        R"({"events": [{"name": "ev_plain", "parameters": ["level", 2]}]})",
    };
    for (const std::string& schema : schemas) {
        WriteContent("Services/analyticsSchema.json", schema);
        log.Clear();
        // Loading happens when the component is added, so each schema needs a new manager. It is
        // destroyed at the end of the round, before the next one is created under the same name.
        Platform::Object& object = Platform::CreateObject("Analytics");
        auto& analytics = object.AddComponent<AnalyticsManager>();
        EXPECT_FALSE(analytics.HasSchema()) << schema;
        EXPECT_EQ(Reports("Services/analyticsSchema - is empty or invalid"), 1u) << schema;
        engine.DestroyImmediate(object);
    }
}

TEST_F(AnalyticsManagerTest, TheConsoleLineNamesTheEventAndWithDebugItsParametersButNeverTheDeviceId) {
    AnalyticsManager& analytics = Prepared();
    analytics.LogEvent("ev_game_start");
    EXPECT_FALSE(log.Contains(LogLevel::Info, "VOG.AE")) << "only with --analytics-log";

    AnalyticsManager::SetConsoleLogEnabled(true);
    analytics.LogEvent("ev_game_start");
    ASSERT_FALSE(log.Lines().empty());
    // With the console on but debug off, the line carries the event name alone.
    EXPECT_EQ(log.Lines().back().text, "VOG.AE log: ev_game_start");

    analytics.SetAnalyticsDebugActive(true);
    // The debug switch is also stored in the preferences, as the integer 1.
    EXPECT_EQ(Platform::Preferences::GetInt("isAnalyticsDebugActive"), 1);
    analytics.LogEvent("ev_game_start", {{"level", "Level_1"}});
    // With debug on, one parameter per line follows, taken from the merged list: the global
    // levelsCompleted first, then the caller's level. The deviceID that heads that list is left
    // out.
    EXPECT_EQ(log.Lines().back().text, "VOG.AE log: ev_game_start:\nlevelsCompleted: 4\nlevel: Level_1\n");
    for (const auto& line : log.Lines()) {
        // Searching for "device" covers both the parameter name "deviceID" and its value
        // "device-7f3a".
        EXPECT_EQ(line.text.find("device"), std::string::npos) << line.text;
    }
}

TEST_F(AnalyticsManagerTest, KeepsTheLastTenEventsOldestFirstWithoutTheDeviceId) {
    AnalyticsManager& analytics = Prepared();
    analytics.LogEvent("ev_game_start");
    // Twelve events are logged in all, "ev_game_start" and then the names "0" to "10". Keeping ten
    // pushes out "ev_game_start" and "0", so the list runs from "1" to "10".
    for (int event = 0; event < 11; ++event) {
        analytics.LogEvent("ev_plain", {{"name", std::to_string(event)}});
    }
    const auto& recent = analytics.RecentEvents();
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front(), (AnalyticsManager::LoggedEvent{"ev_plain", {{"name", "1"}}}));
    EXPECT_EQ(recent.back(), (AnalyticsManager::LoggedEvent{"ev_plain", {{"name", "10"}}}));

    analytics.LogEvent("ev_game_start");
    // Unlike LoggedEvents(), this list stores the merged parameters: levelsCompleted is there
    // although the caller passed nothing. Only the device id has been removed.
    EXPECT_EQ(analytics.RecentEvents().back(),
              (AnalyticsManager::LoggedEvent{"ev_game_start", {{"levelsCompleted", "4"}}}));
    // The back-ends themselves still get the id.
    EXPECT_EQ(received.back().params.front(),
              (std::pair<std::string, std::string>{"deviceID", "device-7f3a"}));
}

TEST_F(AnalyticsManagerTest, BreadcrumbsAndPausesReachEveryBackEndInOrder) {
    // Overrides just the two calls under test and writes both into one trace, which makes the
    // order across back-ends comparable. The recording back-end from Prepared() overrides neither,
    // so it adds nothing to the trace.
    struct Tracing : AnalyticsSdkWrapperBase {
        Tracing(std::string name, std::vector<std::string>& trace)
            : AnalyticsSdkWrapperBase(std::move(name)), trace(trace) {}
        void LeaveBreadcrumb(const std::string& breadcrumb) override {
            trace.push_back(Name() + " " + breadcrumb);
        }
        void ApplicationPaused(bool pause) override {
            trace.push_back(Name() + (pause ? " paused" : " resumed"));
        }
        std::vector<std::string>& trace;
    };
    std::vector<std::string> trace;
    AnalyticsManager& analytics = Prepared();
    analytics.AddAnalyticsSDK(std::make_unique<Tracing>("first", trace))
        .AddAnalyticsSDK(std::make_unique<Tracing>("second", trace));
    analytics.LeaveBreadcrumb("RewardedAdShow");
    analytics.ApplicationPaused(true);
    analytics.ApplicationPaused(false);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"first RewardedAdShow", "second RewardedAdShow", "first paused",
                                        "second paused", "first resumed", "second resumed"}));
}

} // namespace

namespace {

// Adds a helper with a configured event list to the manager set-up. The helper member is
// initialised before the constructor body runs, so the helper exists before the manager does; its
// events are read only after Prepared() has made the manager.
class AnalyticsHelperTest : public AnalyticsManagerTest {
protected:
    AnalyticsHelperTest() {
        Prepared();
        // Positions follow the order written here: "ev_plain" is 0 and "ev_login_day" is 1, where
        // alphabetical order would swap them. "ev_unknown" has no parameter object, so it is
        // logged as an error and position 2 stays empty.
        helper.ReadEvents(Platform::Json::parse(R"({"ev_plain": {"name": "Popup.Pause"},
                                                    "ev_login_day": {"day": "7"},
                                                    "ev_unknown": "not an object"})"),
                          "Helper");
    }
    Vog::Managers::AnalyticsHelper& helper =
        Platform::CreateObject("Helper").AddComponent<Vog::Managers::AnalyticsHelper>();
};

TEST_F(AnalyticsHelperTest, SendsTheConfiguredEventsByPositionOrName) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the parameters of ev_unknown must be an object"));
    struct Case {
        // Holds either a position or a name. The visit below passes on the concrete type, which
        // selects the matching overload of TriggerAnalyticsEvent.
        std::variant<int, std::string> trigger;
        std::vector<Received> expected;
    };
    // Positions outside the list, 2 and -1, send nothing. For "ev_login_day" the configured day of
    // 7 replaces the global 2, while starsCollected still comes from the globals.
    const std::vector<Case> cases{
        {0, {{"A:ev_plain", {{"name", "Popup.Pause"}}}}},
        {1, {{"A:ev_login_day", {{"day", "7"}, {"starsCollected", "9"}}}}},
        {2, {}},
        {-1, {}},
        {std::string("ev_login_day"), {{"A:ev_login_day", {{"day", "7"}, {"starsCollected", "9"}}}}},
        // Not configured: sent with no parameters of its own, and refused when the schema lacks it too.
        {std::string("ev_plain "), {}},
        {std::string("ev_game_start"),
         {{"A:ev_game_start", {{"deviceID", "device-7f3a"}, {"levelsCompleted", "4"}}}}},
    };
    for (const Case& c : cases) {
        received.clear();
        std::visit([this](const auto& trigger) { helper.TriggerAnalyticsEvent(trigger); }, c.trigger);
        EXPECT_EQ(received, c.expected) << c.trigger.index();
    }
}

} // namespace
