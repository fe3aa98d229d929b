/*
 * Checks how events queued on the back-end reach components, and how a request to quit is decided.
 * A queued event waits for the engine's next step, which passes it to active components as
 * notifications. A quit request goes to the registered handlers first, and components hear of the
 * quit only if the handlers agree. Components and handlers write to one shared journal, so its
 * order shows who was told when.
 */
#include "EngineTest.h"

#include <string>

namespace {

using CoreTest::Journal;
using CoreTest::Recorder;
using Platform::CreateObject;
using Platform::Object;

// Three recorders: one active, one disabled, one on an inactive object. Only the first should hear.
class ApplicationEvents : public CoreTest::EngineTest {
protected:
    void SetUp() override {
        CreateObject("Awake").AddComponent<Recorder>(journal, "active");
        CreateObject("Disabled").AddComponent<Recorder>(journal, "disabled").SetEnabled(false);
        Object& hidden = CreateObject("Hidden");
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(journal, "inactive");
        // One frame runs here so that first-frame hooks such as Start are over and cleared from
        // the journal. It also counts as a frame, which the frame counts expected below include.
        engine.Step();
        journal.clear();
    }

    // The journal of one frame, without the per-frame updates.
    Journal NotificationsOfNextFrame() {
        journal.clear();
        engine.Step();
        // The suffix matches both "Update" and "LateUpdate", so only the notifications are left.
        std::erase_if(journal, [](const std::string& line) { return line.ends_with("Update"); });
        return journal;
    }
};

// The text in heard is what the active recorder writes after its "active." prefix, including the
// new size for a resize.
struct NotificationCase {
    const char* name;
    Platform::BackendEvent event;
    const char* heard;
};

class AppNotification : public ApplicationEvents, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(AppNotification, ReachesActiveComponentsOnlyOnTheNextStep) {
    backend.Queue(GetParam().event);
    EXPECT_TRUE(journal.empty()) << "nothing is delivered before the next poll";
    EXPECT_EQ(NotificationsOfNextFrame(), Journal{std::string("active.") + GetParam().heard});
    EXPECT_EQ(NotificationsOfNextFrame(), Journal{}) << "delivered once";
}

INSTANTIATE_TEST_SUITE_P(
    Events, AppNotification,
    ::testing::Values(NotificationCase{"Pause", Platform::AppPauseEvent{true}, "Pause"},
                      NotificationCase{"Resume", Platform::AppPauseEvent{false}, "Resume"},
                      NotificationCase{"FocusLost", Platform::AppFocusEvent{false}, "FocusLost"},
                      NotificationCase{"FocusGained", Platform::AppFocusEvent{true}, "FocusGained"},
                      NotificationCase{"Resized", Platform::AppResizeEvent{{1080, 2340}}, "Resized 1080x2340"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationEvents, EveryQuitHandlerIsAskedBeforeAnyComponentHearsOfTheQuit) {
    engine.AddQuitRequestHandler([this] {
        journal.push_back("first handler");
        return true;
    });
    engine.AddQuitRequestHandler([this] {
        journal.push_back("second handler");
        return true;
    });
    backend.Queue(Platform::AppQuitRequest{});
    // Ten frames is only the upper limit. The quit is accepted in the first of them, which with
    // the one from SetUp makes a frame count of 2.
    engine.Run(10);

    EXPECT_TRUE(engine.QuitAccepted());
    EXPECT_EQ(Platform::Time::FrameCount(), 2u) << "the run ends after the frame that accepted the quit";
    std::erase_if(journal, [](const std::string& line) { return line.ends_with("Update"); });
    EXPECT_EQ(journal, (Journal{"first handler", "second handler", "active.Quit"}));
}

// The veto comes first and the second handler is still asked, so the engine must not stop at the
// first refusal. No component hears of a quit, and the run uses all ten frames: 1 + 10 = 11.
TEST_F(ApplicationEvents, OneVetoCancelsTheQuit) {
    engine.AddQuitRequestHandler([this] {
        journal.push_back("veto");
        return false;
    });
    engine.AddQuitRequestHandler([this] {
        journal.push_back("agree");
        return true;
    });
    backend.Queue(Platform::AppQuitRequest{});
    engine.Run(10);

    EXPECT_FALSE(engine.QuitAccepted());
    EXPECT_EQ(Platform::Time::FrameCount(), 11u);
    std::erase_if(journal, [](const std::string& line) { return line.ends_with("Update"); });
    EXPECT_EQ(journal, (Journal{"veto", "agree"}));
}

TEST_F(ApplicationEvents, ARemovedHandlerHasNoSayInTheQuit) {
    const Platform::EventToken veto = engine.AddQuitRequestHandler([] { return false; });
    // If the token did not remove exactly this handler, its false would make RequestQuit fail.
    engine.RemoveQuitRequestHandler(veto);
    EXPECT_TRUE(engine.RequestQuit());
    EXPECT_TRUE(engine.QuitAccepted());
}

} // namespace
