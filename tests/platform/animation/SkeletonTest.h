#pragma once
// A figure for the animation suites: a root with the skeleton, a body sprite and a head sprite below
// it, on a headless engine stepped frame by frame. Completions are noted with the frame they came in.

#include "platform/animation/SkeletonAnimation.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace SkeletonTest {

inline constexpr const char* CLIPS = R"([
    {"name": "idle", "duration": 0.5, "loop": true, "pose": "bob"},
    {"name": "attack", "duration": 0.5, "pose": "lunge"},
    {"name": "hit", "duration": 0.25, "pose": "shake"},
    {"name": "damage", "duration": 0.25, "pose": "flash", "color": "#FF0000"},
    {"name": "vanish", "duration": 1, "pose": "fade"},
    {"name": "death", "duration": 1, "pose": "fall"}
])";

class Figure : public ::testing::Test {
protected:
    void SetUp() override {
        body.transform.localPosition = {1, 2, 0};
        head.transform.localPosition = {0, 0.5f, 0};
        bodySprite.color = {0.2f, 0.4f, 0.6f, 0.8f};
        ASSERT_TRUE(skeleton.ReadClips(Platform::Json::parse(CLIPS), "figures/test"));
    }

    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }
    // Notes "<clip>@<frame>" for every completion the state reports.
    void NoteCompletions() {
        skeleton.State().onComplete.Add([this](const Platform::TrackEntry& entry) {
            completions.push_back(fmt::format("{}@{}", entry.Clip().name, engine.GetClock().frameCount));
        });
    }
    Platform::AnimationState& State() { return skeleton.State(); }

    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
    Platform::Object& figure = Platform::CreateObject("Figure");
    Platform::Object& body = Platform::CreateObject("Body", &figure);
    Platform::Object& head = Platform::CreateObject("Head", &body);
    Platform::SpriteRenderer& bodySprite = body.AddComponent<Platform::SpriteRenderer>();
    Platform::SpriteRenderer& headSprite = head.AddComponent<Platform::SpriteRenderer>();
    Platform::SkeletonAnimation& skeleton = figure.AddComponent<Platform::SkeletonAnimation>();
    std::vector<std::string> completions;
};

} // namespace SkeletonTest
