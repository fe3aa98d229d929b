/*
 * Drives a save manager frame by frame on a headless backend and counts its writes, to pin down
 * when requests turn into writes. The fixture steps the engine at a fixed frame length and notes
 * the time of the first write past a baseline; the tests read that time and the manager's own
 * counters. Other tests cover forced writes, pause and focus notices, snapshots and resets, some
 * of which must write without any frame being stepped. The save folder is emptied around each test
 * by the base fixture, so counts and files start from nothing.
 */
#include "SaveFilesFixture.h"
#include "framework/managers/ProjectSaveManager.h"
#include "framework/saves/SaveSystem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace SaveTest {
namespace {

using Vog::Managers::ProjectSaveManager;

// Seconds per step. The table's 0.1 s request interval is exactly five of these, and its 0.06 s
// windows for the first write leave three frames of slack.
constexpr double FRAME = 0.02;

// `requests` requests `interval` seconds apart, then `after` seconds more.
struct Burst {
    const char* what;
    int requests;
    double interval;
    double after;
    int writes;
    // When the first write went out, in seconds since the first request.
    double firstWriteFrom;
    double firstWriteTo;
};

// Members initialise in declaration order: the backend comes before the engine that keeps its
// address, and the manager after both. The base constructor has already pointed the data directory
// at the empty folder by then.
class SaveScheduling : public SaveFilesFixture {
protected:
    Platform::HeadlessBackend backend{FRAME};
    Platform::Engine engine{&backend};
    ProjectSaveManager& manager = Platform::CreateObject("Saves").AddComponent<ProjectSaveManager>();

    // The write count is checked after every step, so the first write is timed to within one
    // frame. A negative firstWriteAt means none seen yet, which keeps later writes from
    // overwriting the time.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.Step();
            if (manager.Writes() > writesAtStart && firstWriteAt < 0) {
                firstWriteAt = Platform::Time::RealTimeSinceStart();
            }
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
    // number does not lose one: 0.1 s gives 5 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5)); }

    int writesAtStart = 0;
    double firstWriteAt = -1;
};

// A burst goes out 0.2 s after its last request, or 30 s after its first if requests keep coming.
// Ten requests at 0.1 s end at 0.9 s, so the write is due at 1.1 s. 610 requests last 61 s, enough
// for one write near 30 s and a second just past 60 s.
TEST_F(SaveScheduling, BurstsAreWrittenOnceTheySettleOrAtTheLatestThirtySecondsIn) {
    const std::vector<Burst> table{
        {"ten requests 0.1 s apart", 10, 0.1, 0.5, 1, 1.1, 1.16},
        {"one request", 1, 0.1, 0.5, 1, 0.2, 0.26},
        {"requests without end", 450, 0.1, 0, 1, 30.0, 30.06},
        {"requests without end, the next burst", 610, 0.1, 0, 2, 30.0, 30.06},
    };
    for (const Burst& row : table) {
        firstWriteAt = -1;
        // The rows share one manager whose counter keeps growing, so each row measures from its
        // own baseline.
        writesAtStart = manager.Writes();
        const double start = Platform::Time::RealTimeSinceStart();
        for (int request = 0; request < row.requests; ++request) {
            manager.SaveLocal();
            Seconds(row.interval);
        }
        // With 0 here the row is judged while its last burst is still pending: 450 requests end at
        // 45 s, and the burst begun after the 30 s write is not counted.
        Seconds(row.after);
        EXPECT_EQ(manager.Writes() - writesAtStart, row.writes) << row.what;
        EXPECT_GE(firstWriteAt - start, row.firstWriteFrom) << row.what;
        EXPECT_LE(firstWriteAt - start, row.firstWriteTo) << row.what;
        // Let a burst still pending go out before the next row.
        Seconds(0.5);
    }
}

TEST_F(SaveScheduling, TwoRequestsInOneFrameMakeOneWrite) {
    manager.SaveLocal();
    manager.SaveLocal();
    EXPECT_EQ(manager.SaveLocalRequests(), 2);
    Seconds(1);
    EXPECT_EQ(manager.Writes(), 1);
    EXPECT_TRUE(Platform::Files::Exists(SaveFile()));
}

// The force comes 0.1 s into the 0.2 s wait, so the first request is still pending. The write is
// checked before another frame runs, and the 2 s afterwards would expose a pending write that had
// survived.
TEST_F(SaveScheduling, AForceDuringAPendingWriteWritesAtOnceAndCancelsThePendingOne) {
    manager.SaveLocal();
    Seconds(0.1);
    manager.SaveLocalForce();
    EXPECT_EQ(manager.Writes(), 1);
    EXPECT_FALSE(manager.SaveScheduled());
    Seconds(2);
    EXPECT_EQ(manager.Writes(), 1);
    // The next request starts a burst of its own.
    manager.SaveLocal();
    Seconds(1);
    EXPECT_EQ(manager.Writes(), 2);
}

// No frame is stepped after the request, so any write counted here could come only from the pause
// or focus notice itself.
TEST_F(SaveScheduling, NothingIsWrittenOnPauseOrQuitByTheManagerItself) {
    manager.SaveLocal();
    engine.NotifyPause(true);
    engine.NotifyFocus(false);
    EXPECT_EQ(manager.Writes(), 0);
    for (const int call : std::vector<int>{ProjectSaveManager::onFocusLost, ProjectSaveManager::onPaused,
                                           ProjectSaveManager::onQuit, ProjectSaveManager::all}) {
        EXPECT_FALSE(manager.SaveCallAllowed(call)) << call;
    }
}

// Overrides the set of calls on which a save is allowed. The base manager refuses all of them, as
// the test above checks.
class SavingOnEveryCall : public ProjectSaveManager {
public:
    int PredefinedSaveCalls() const override { return all; }
};

TEST_F(SaveScheduling, WithEveryCallPredefinedEveryCallIsAllowedAndForcesAWrite) {
    // The fixture's manager is removed first, leaving EverySave as the one manager to hear the
    // pause notice. The manager reference must not be used after this.
    manager.GetObject().SetActive(false);
    Platform::Destroy(manager.GetObject());
    engine.Step();
    auto& everyCall = Platform::CreateObject("EverySave").AddComponent<SavingOnEveryCall>();
    for (const int call : std::vector<int>{ProjectSaveManager::onFocusLost, ProjectSaveManager::onPaused,
                                           ProjectSaveManager::onQuit,
                                           ProjectSaveManager::onPaused | ProjectSaveManager::onQuit}) {
        EXPECT_TRUE(everyCall.SaveCallAllowed(call)) << call;
    }
    // Nothing was requested beforehand, so the single write comes from the pause alone, at once
    // and without a frame.
    engine.NotifyPause(true);
    EXPECT_EQ(everyCall.Writes(), 1);
}

TEST_F(SaveScheduling, LoadingASnapshotReplacesTheSaveAndWritesIt) {
    manager.PlayerProgressSave().sessionDayZeroTimestamp = 11;
    ASSERT_TRUE(manager.SaveSnapshot("checkpoint"));
    manager.PlayerProgressSave().sessionDayZeroTimestamp = 22;
    // A failed load must leave the progress in memory as it was, at 22. The count of 0 below also
    // shows that taking a snapshot is not counted as a write.
    EXPECT_FALSE(manager.LoadSnapshot("missing"));
    EXPECT_EQ(manager.PlayerProgressSave().sessionDayZeroTimestamp, 22);
    EXPECT_EQ(manager.Writes(), 0);
    ASSERT_TRUE(manager.LoadSnapshot("checkpoint"));
    EXPECT_EQ(manager.PlayerProgressSave().sessionDayZeroTimestamp, 11);
    EXPECT_EQ(manager.Writes(), 1);
    // Changing the value in memory first means the 11 read back can only have come from the file.
    manager.PlayerProgressSave().sessionDayZeroTimestamp = 0;
    manager.LoadSaveData();
    EXPECT_EQ(manager.PlayerProgressSave().sessionDayZeroTimestamp, 11)
        << "the snapshot became the save file";
    EXPECT_FALSE(manager.LoadProblem());
}

TEST_F(SaveScheduling, ResettingWritesAnEmptySaveAndStartsFromDefaults) {
    manager.PlayerProgressSave().sessionDayZeroTimestamp = 11;
    manager.SaveLocalForce();
    manager.ResetSaves();
    EXPECT_EQ(manager.PlayerProgressSave().sessionDayZeroTimestamp, 0);
    // The 3 is never saved, so reading 0 back shows that the reset replaced the 11 on disk and not
    // just the copy in memory.
    manager.PlayerProgressSave().sessionDayZeroTimestamp = 3;
    manager.LoadSaveData();
    EXPECT_EQ(manager.PlayerProgressSave().sessionDayZeroTimestamp, 0);
}

} // namespace
} // namespace SaveTest
