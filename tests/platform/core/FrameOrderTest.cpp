/*
 * Pins the order of the stages inside a single engine frame. One frame is loaded with work for
 * many stages at once, each piece writing a line to the shared journal, and the result is compared
 * as a whole. A second test checks that a stage hook stops running once its token has been used to
 * remove it.
 */
#include "EngineTest.h"
#include "platform/core/Engine.h"

#include <string>

namespace {

using CoreTest::Journal;
using CoreTest::Recorder;
using CoreTest::Scripted;
using Platform::CreateObject;
using Platform::FrameStage;
using Platform::RawInputEvent;
using Platform::Routine;
using Platform::Scene;
using Platform::Wait;

// Has been around for a frame; also notes how many fingers it sees in the fixed step and in Update.
class Veteran : public Recorder {
public:
    using Recorder::Recorder;
    void FixedUpdate() override {
        Note("FixedUpdate");
        touchesInFixedUpdate = Platform::Engine::Current().GetInput().TouchCount();
    }
    void Update() override {
        Recorder::Update();
        touchesInUpdate = Platform::Engine::Current().GetInput().TouchCount();
    }
    // Starts at a count the test does not produce, so a hook that never ran cannot pass for one
    // that saw no touches.
    std::size_t touchesInFixedUpdate = 99;
    std::size_t touchesInUpdate = 99;
};

// The line and the wait are taken by value so that they live in the coroutine frame across the
// suspension. The journal is a reference and has to outlive the routine.
Routine NoteAfter(Journal& journal, std::string line, Wait wait) {
    co_await std::move(wait);
    journal.push_back(std::move(line));
}

TEST(FrameOrder, EveryStageRunsInTheDocumentedOrder) {
    // One fixed step of a fiftieth per frame of a fiftieth.
    CoreTest::Headless rig{0.02};
    rig.engine.GetClock().fixedDeltaTime = 0.02;
    Journal& journal = rig.journal;
    Veteran& veteran = CreateObject("Veteran").AddComponent<Veteran>(journal, "veteran");
    Scripted& doomed = CreateObject("Doomed").AddComponent<Scripted>();
    // Gets the veteran's and the doomed component's Start out of the way, so the measured frame
    // holds no Start but the newcomer's.
    rig.engine.Step();

    veteran.StartRoutine(NoteAfter(journal, "fixed-step routine", Wait::FixedStep()));
    veteran.StartRoutine(NoteAfter(journal, "frame routine", Wait::NextFrame()));
    veteran.StartRoutine(NoteAfter(journal, "end-of-frame routine", Wait::EndOfFrame()));
    CreateObject("Newcomer").AddComponent<Scripted>().onStart = [&] { journal.push_back("newcomer.Start"); };
    doomed.onDestroy = [&] { journal.push_back("destruction"); };
    Platform::Destroy(doomed.GetObject());
    rig.engine.AddStageHook(FrameStage::Tweens, [&] { journal.push_back("tweens"); });
    rig.engine.AddStageHook(FrameStage::Render, [&] { journal.push_back("render"); });
    rig.engine.Scenes().Register("Annex", [&](Scene&) { journal.push_back("scene build step"); });
    rig.engine.Scenes().LoadAsync("Annex");
    rig.backend.Queue(Platform::AppPauseEvent{true});
    rig.backend.Queue(RawInputEvent{RawInputEvent::Kind::PointerDown, 0, {10, 10}, {}, {}});
    // Drops what the veteran wrote while being created and during the first frame.
    journal.clear();

    rig.engine.Step();
    // Destroy was called before the frame, yet the object goes only after the end-of-frame
    // routines and before rendering.
    EXPECT_EQ(journal,
              (Journal{"veteran.Pause", "veteran.FixedUpdate", "fixed-step routine", "newcomer.Start",
                       "veteran.Update", "scene build step", "frame routine", "tweens", "veteran.LateUpdate",
                       "end-of-frame routine", "destruction", "render"}));
    EXPECT_EQ(veteran.touchesInFixedUpdate, 0u) << "input is processed after the fixed steps";
    EXPECT_EQ(veteran.touchesInUpdate, 1u);
}

TEST(FrameOrder, RemovedStageHooksNoLongerRun) {
    CoreTest::Headless rig;
    int tweens = 0;
    const Platform::EventToken token = rig.engine.AddStageHook(FrameStage::Tweens, [&] { ++tweens; });
    rig.engine.Step();
    rig.engine.RemoveStageHook(FrameStage::Tweens, token);
    rig.engine.Step();
    EXPECT_EQ(tweens, 1);
}

} // namespace
