/*
 * Runs the component on a headless engine and checks which animator triggers it fires and when.
 * The fixture builds an object with an animator and the component, then notes each fired name and
 * its real time in two lists that grow together. A test hands its list and range to Enable, steps
 * frames, and reads the order from one list and the gaps from the other. The component stays off
 * until its settings are in, because the first wait is worked out as it is enabled.
 */
#include "game/characters/RandomAnimationTrigger.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Frames of a tenth of a second; the animator's controller has the triggers "Blink" and "Yawn".
class RandomAnimationTriggerTest : public ::testing::Test {
protected:
    RandomAnimationTriggerTest() {
        // A fixed seed makes the random waits and picks repeat from run to run.
        Platform::Random::Seed(7);
        animator.runtimeAnimatorController = Platform::AnimatorController::Read(
            Platform::Json::parse(R"({"name": "Face", "parameters": [{"name": "Blink", "type": "Trigger"},
                                                                     {"name": "Yawn", "type": "Trigger"}]})"),
            "test controller");
        animator.onTriggerSet.Add([this](const std::string& name) {
            fired.push_back(name);
            firedAt.push_back(Platform::Time::RealTimeSinceStart());
        });
        trigger.animator = animator;
    }

    // The settings go in before the switch-on: the first due time can be read right after this
    // call, with no frame in between.
    void Enable(std::vector<RandomAnimationTrigger::Trigger> list, Platform::Vector2 range) {
        trigger.triggerList = std::move(list);
        trigger.randomRange = range;
        trigger.Enable(true);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }

    // Members are built in this order and it matters: the engine takes the backend's address, and
    // the object and its components are made once the engine exists.
    Platform::LogCapture log;
    Platform::HeadlessBackend backend{0.1};
    Platform::Engine engine{&backend};
    Platform::Object& face = Platform::CreateObject("Face");
    Platform::Animator& animator = face.AddComponent<Platform::Animator>();
    // Made and switched off in one expression, so no frame can run it with an empty list and an
    // unset range.
    RandomAnimationTrigger& trigger = [this]() -> RandomAnimationTrigger& {
        auto& made = face.AddComponent<RandomAnimationTrigger>();
        made.Enable(false);
        return made;
    }();
    std::vector<std::string> fired;
    std::vector<double> firedAt;
};

TEST(RandomAnimationTrigger, IsMadeWithNoTriggerAndATimeLongPast) {
    const RandomAnimationTrigger made;
    EXPECT_FLOAT_EQ(made.NextTriggerTime(), -9999);
    EXPECT_EQ(made.NextTrigger(), "");
    EXPECT_TRUE(made.disallowDirectRepetitions);
}

TEST_F(RandomAnimationTriggerTest, AnEmptyListNeverFires) {
    // A range of zero makes no wait, so the silence comes from the empty list alone.
    Enable({}, {0, 0});
    Frames(100);
    EXPECT_TRUE(fired.empty());
}

TEST_F(RandomAnimationTriggerTest, WaitsTheRandomPartPlusTheFiredTriggersDelayOnTheRealClock) {
    engine.GetClock().timeScale = 0; // a paused game still blinks
    // Equal ends leave 1 as the only random part, so the waits can be checked exactly: 1 s first,
    // then 1 + 0.5 = 1.5 s.
    Enable({{"Blink", 0.5f}}, {1, 1});
    const double enabledAt = Platform::Time::RealTimeSinceStart();
    EXPECT_NEAR(trigger.NextTriggerTime(), enabledAt + 1, 1e-4);
    // 60 frames of 0.1 s are 6 s, with fires due near 1, 2.5, 4 and 5.5 s.
    Frames(60);

    ASSERT_GE(firedAt.size(), 3u);
    EXPECT_NEAR(firedAt[0] - enabledAt, 1.0, 0.1 + 1e-6) << "the first wait has no trigger's delay";
    for (std::size_t i = 1; i < firedAt.size(); ++i) {
        EXPECT_NEAR(firedAt[i] - firedAt[i - 1], 1.5, 0.1 + 1e-6) << "fire " << i;
    }
    EXPECT_EQ(trigger.NextTrigger(), "Blink") << "a single trigger may repeat: there is no other";
}

TEST_F(RandomAnimationTriggerTest, RandomWaitsStayWithinTheRange) {
    Enable({{"Blink", 0}, {"Yawn", 0}}, {0.5f, 2});
    Frames(400);
    ASSERT_GE(firedAt.size(), 20u);
    for (std::size_t i = 1; i < firedAt.size(); ++i) {
        EXPECT_GE(firedAt[i] - firedAt[i - 1], 0.5 - 1e-6) << "fire " << i;
        // A fire waits for the next frame, so a gap may run one frame over the range but never
        // under it.
        EXPECT_LE(firedAt[i] - firedAt[i - 1], 2.0 + 0.1 + 1e-6) << "fire " << i;
    }
}

TEST_F(RandomAnimationTriggerTest, TwoTriggersAlternateUnlessRepetitionsAreAllowed) {
    Enable({{"Blink", 0}, {"Yawn", 0}}, {0, 0});
    Frames(40);
    ASSERT_GE(fired.size(), 20u);
    for (std::size_t i = 1; i < fired.size(); ++i) {
        EXPECT_NE(fired[i], fired[i - 1]) << "fire " << i;
    }

    trigger.disallowDirectRepetitions = false;
    // Only the names are cleared, so from here the two lists no longer match by index; the rest of
    // this test reads names alone.
    fired.clear();
    Frames(60);
    int repeats = 0;
    for (std::size_t i = 1; i < fired.size(); ++i) {
        repeats += fired[i] == fired[i - 1] ? 1 : 0;
    }
    EXPECT_GT(repeats, 0) << "sixty fair draws of two never repeating is beyond chance";
}

} // namespace
