#pragma once
// A character figure for the animation player suites: a root carrying the players' skeleton, a body
// sprite below it, a headless engine of 1/60 s frames and the log captured. Clip tables are written
// here with round durations, so a follow-up's frame can be counted.

#include "platform/animation/SkeletonAnimation.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>
#include <string>

namespace CharacterAnimationTest {

// Half a second is thirty frames; a second, sixty.
inline constexpr const char* FIGURE = R"({
    "clips": [
        {"name": "idle", "duration": 1, "loop": true, "pose": "bob"},
        {"name": "walk", "duration": 0.5, "loop": true, "pose": "bob"},
        {"name": "hit", "duration": 0.5, "pose": "shake"},
        {"name": "strike", "duration": 1, "pose": "lunge"}
    ],
    "animations": [
        {"animation": "Idle", "animName": "idle", "isLooping": true},
        {"animation": "Move", "animName": "walk", "isLooping": true},
        {"animation": "Damage", "animName": "hit", "isLooping": false},
        {"animation": "DaggerAttack", "animName": "strike", "isLooping": false},
        {"animation": "Gryzelka", "animName": "strike", "isLooping": false},
        {"animation": "DaggerAttacked", "animName": "hit", "isLooping": false}
    ]
})";

class CharacterAnimationTest : public ::testing::Test {
protected:
    CharacterAnimationTest() { Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR); }
    // The engine's first frame is over when a test begins, so every animation starts between frames.
    void SetUp() override { engine.Step(); }

    // The figure's player, with the clips and those of the game's animations its enumeration names.
    template <class Player> Player& AddPlayer() {
        auto& player = figure.AddComponent<Player>();
        const auto figureJson = Platform::Json::parse(FIGURE);
        EXPECT_TRUE(skeleton.ReadClips(figureJson["clips"], "test figure"));
        using Data = typename decltype(player.animations)::value_type;
        for (const auto& entry : figureJson["animations"]) {
            const auto name = entry["animation"].template get<std::string>();
            if (const auto animation = Platform::EnumNames<decltype(Data::animation)>::Parse(name)) {
                player.animations.push_back({*animation, entry["animName"].template get<std::string>(),
                                             entry["isLooping"].template get<bool>()});
            }
        }
        return player;
    }

    // Steps until `done` holds, at most `limit` frames; returns the frames stepped, or -1.
    template <class Condition> int FramesUntil(Condition done, int limit = 120) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step();
            if (done()) {
                return frame;
            }
        }
        return -1;
    }
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }
    std::string ClipOnTrack0() {
        const auto entry = skeleton.State().Current(0);
        return entry ? entry->Clip().name : "";
    }

    Platform::LogCapture log;
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
    Platform::Object& figure = Platform::CreateObject("Figure");
    Platform::Object& body = Platform::CreateObject("Body", &figure);
    Platform::SpriteRenderer& bodySprite = body.AddComponent<Platform::SpriteRenderer>();
    Platform::SkeletonAnimation& skeleton = body.AddComponent<Platform::SkeletonAnimation>();
};

} // namespace CharacterAnimationTest
