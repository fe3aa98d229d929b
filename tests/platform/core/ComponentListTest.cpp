#include "EngineTest.h"

#include <algorithm>
#include <string>

namespace {

using CoreTest::Journal;
using CoreTest::Recorder;
using Platform::CreateObject;

// Counts its own LateUpdates and nothing else: the hooks it leaves alone are the base's empty ones.
class LateOnly : public Platform::Component {
public:
    void LateUpdate() override { ++lateUpdates; }
    int lateUpdates = 0;
};

class ComponentListTest : public CoreTest::EngineTest {
protected:
    // The labels of the Updates one frame ran, in order.
    Journal UpdateOrder() {
        journal.clear();
        engine.Step();
        Journal updates;
        for (const std::string& line : journal) {
            if (line.ends_with(".Update")) {
                updates.push_back(line.substr(0, line.size() - std::string(".Update").size()));
            }
        }
        return updates;
    }

    std::vector<Recorder*> MakeRecorders(int count) {
        std::vector<Recorder*> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(&CreateObject("R" + std::to_string(i)).AddComponent<Recorder>(journal, std::to_string(i)));
        }
        engine.Step();
        return made;
    }
};

TEST_F(ComponentListTest, AStormOfDisablesAndEnablesKeepsTheOrderOfJoiningWithReturnersAtTheEnd) {
    constexpr int COUNT = 500;
    std::vector<Recorder*> recorders = MakeRecorders(COUNT);
    Journal expected;
    for (int i = 0; i < COUNT; i += 2) {
        expected.push_back(std::to_string(i));
    }
    // Every odd one leaves; they come back in reverse, some by their object and some by themselves.
    for (int i = 1; i < COUNT; i += 2) {
        i % 4 == 1 ? recorders[i]->SetEnabled(false) : recorders[i]->GetObject().SetActive(false);
    }
    EXPECT_EQ(UpdateOrder(), expected);
    for (int i = COUNT - 1; i > 0; i -= 2) {
        i % 4 == 1 ? recorders[i]->SetEnabled(true) : recorders[i]->GetObject().SetActive(true);
        expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(UpdateOrder(), expected);
}

TEST_F(ComponentListTest, ALeaverDuringAPassIsSkippedAndItsReturnWaitsForTheNextPass) {
    // Running before the four, it takes the second out and back, and the third out for good.
    auto& storm = CreateObject("Storm").AddComponent<CoreTest::Scripted>();
    std::vector<Recorder*> recorders = MakeRecorders(4);
    storm.DuringNextUpdate([&] {
        recorders[1]->SetEnabled(false);
        recorders[1]->SetEnabled(true);
        recorders[2]->SetEnabled(false);
    });
    EXPECT_EQ(UpdateOrder(), (Journal{"0", "3"}));
    EXPECT_EQ(UpdateOrder(), (Journal{"0", "3", "1"}));
}

TEST_F(ComponentListTest, OnlyTheHooksAComponentHasAreCalledAndItsListsFollowItThroughADisable) {
    LateOnly& late = CreateObject("Late").AddComponent<LateOnly>();
    engine.Step();
    engine.Step();
    EXPECT_EQ(late.lateUpdates, 2);
    late.SetEnabled(false);
    engine.Step();
    EXPECT_EQ(late.lateUpdates, 2);
    late.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(late.lateUpdates, 3);
}

} // namespace
