/*
 * Checks what the playing clips do to the position, rotation and colour of real sprites. A test
 * sets clips on the figure's tracks, steps the engine a fixed number of frames and compares the
 * sprites with the values they started from. The later tests cover how poses combine: with changes
 * made by the game, with other tracks, and with the clip being replaced during a mix. Frames last
 * 1/60 s, so the frame counts follow from the clip durations in the shared table.
 */
#include "SkeletonTest.h"

#include <functional>

namespace {

using Platform::Color;
using Platform::Vector3;

using SkeletonPose = SkeletonTest::Figure;

// These three repeat the values the fixture's SetUp gives the sprites. Change them together, or
// the comparisons measure from the wrong starting point.
const Vector3 BODY_AT{1, 2, 0};
const Vector3 HEAD_AT{0, 0.5f, 0};
const Color BODY_COLOR{0.2f, 0.4f, 0.6f, 0.8f};

// What a pose must have visibly done to the body half-way through its clip.
struct PoseCase {
    const char* clip;
    // Chosen per clip: 15 frames are half of idle, 9 are 0.15 s into the 0.5 s attack, and 60 are
    // the whole of death.
    int frames;
    std::function<void(const Platform::Transform&, const Color&)> check;
};

class PoseMidClip : public SkeletonPose, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseMidClip, ChangesTheSpritesVisibly) {
    State().SetAnimation(0, GetParam().clip, false);
    StepFrames(GetParam().frames);
    GetParam().check(body.transform, bodySprite.color);
}

INSTANTIATE_TEST_SUITE_P(SkeletonPose, PoseMidClip,
                         ::testing::Values(PoseCase{"idle", 15,
                                                    [](const auto& t, const auto& c) {
                                                        // 15 frames are 0.25 s, the middle of the 0.5 s
                                                        // clip, where the body has risen by 0.05.
                                                        EXPECT_NEAR(t.localPosition.y, BODY_AT.y + 0.05f,
                                                                    1e-4);
                                                        EXPECT_EQ(t.localPosition.x, BODY_AT.x);
                                                        EXPECT_EQ(c, BODY_COLOR);
                                                    }},
                                           PoseCase{"attack", 9,
                                                    [](const auto& t, const auto&) {
                                                        EXPECT_GT(t.localPosition.x, BODY_AT.x + 0.25f);
                                                        EXPECT_EQ(t.localPosition.y, BODY_AT.y);
                                                    }},
                                           PoseCase{"hit", 1,
                                                    [](const auto& t, const auto&) {
                                                        EXPECT_GT(t.localPosition.x, BODY_AT.x + 0.04f);
                                                    }},
                                           PoseCase{"damage", 8,
                                                    [](const auto&, const Color& c) {
                                                        EXPECT_GT(c.r, 0.95f); // nearly the flash's red
                                                        EXPECT_LT(c.g, 0.05f);
                                                        // A flash changes the colour channels but leaves
                                                        // alpha at 0.8.
                                                        EXPECT_EQ(c.a, BODY_COLOR.a);
                                                    }},
                                           PoseCase{"vanish", 30,
                                                    [](const auto& t, const Color& c) {
                                                        // 30 frames are half of the 1 s clip, so alpha is
                                                        // 0.8 * 0.5 = 0.4.
                                                        EXPECT_NEAR(c.a, BODY_COLOR.a * 0.5f, 1e-4);
                                                        EXPECT_EQ(c.r, BODY_COLOR.r);
                                                        EXPECT_EQ(t.localPosition, BODY_AT);
                                                    }},
                                           PoseCase{"death", 60,
                                                    [](const auto& t, const auto&) {
                                                        EXPECT_NEAR(t.localRotation, -90, 1e-3);
                                                        EXPECT_LT(t.localPosition.y, BODY_AT.y - 0.2f);
                                                    }}),
                         [](const auto& info) { return info.param.clip; });

// Direction is decided per sprite: the flipped body lunges towards smaller x, while the unflipped
// head, measured in its own local position, still goes towards larger x.
TEST_F(SkeletonPose, MovesAndTurnsFollowTheWayASpriteFaces) {
    bodySprite.flipX = true;
    State().SetAnimation(0, "attack", false);
    StepFrames(9);
    EXPECT_LT(body.transform.localPosition.x, BODY_AT.x - 0.25f);
    EXPECT_GT(head.transform.localPosition.x, HEAD_AT.x + 0.25f);
}

// The head hangs below the body, not directly below the figure, so this also covers deeper
// descendants. After 60 frames vanish has reached its end, where alpha is 0.
TEST_F(SkeletonPose, EverySpriteBelowTheFigureIsPosed) {
    State().SetAnimation(0, "vanish", false);
    StepFrames(60);
    EXPECT_EQ(bodySprite.color.a, 0);
    EXPECT_EQ(headSprite.color.a, 0);
}

TEST_F(SkeletonPose, SetupPoseTakesThePoseOffEverySprite) {
    State().SetAnimation(0, "attack", false);
    State().SetAnimation(1, "damage", false);
    StepFrames(8);
    // Makes sure the pose had moved the body, so that the equalities below prove something was
    // undone.
    ASSERT_NE(body.transform.localPosition, BODY_AT);
    skeleton.SetToSetupPose();
    EXPECT_EQ(body.transform.localPosition, BODY_AT);
    EXPECT_EQ(head.transform.localPosition, HEAD_AT);
    EXPECT_EQ(bodySprite.color, BODY_COLOR);
    // SetUp gives the head no colour, so it must return to the white it began with.
    EXPECT_EQ(headSprite.color, Color::White());
}

TEST_F(SkeletonPose, TheSkeletonAddsOnlyItsShareToWhatElseMovesOrRecoloursTheSprites) {
    State().SetAnimation(0, "idle", true);
    State().SetAnimation(1, "damage", false);
    StepFrames(5);
    // Adds to a position that already contains the pose's offset, whereas the next line overwrites
    // the colour entirely. The skeleton has to cope with both kinds of change.
    body.transform.localPosition += Vector3{3, 0, 0}; // the game walks the figure on
    bodySprite.color = Color::Black();                // and darkens it
    StepFrames(3);
    EXPECT_GT(body.transform.localPosition.y, BODY_AT.y);
    EXPECT_GT(bodySprite.color.r, 0.5f); // still flashing red, now from black
    skeleton.SetToSetupPose();
    // Only the skeleton's own offset is taken away: the start (1, 2, 0) plus the game's (3, 0, 0)
    // leaves (4, 2, 0).
    EXPECT_EQ(body.transform.localPosition, (Vector3{4, 2, 0}));
    EXPECT_EQ(bodySprite.color, Color::Black());
}

// The lantern joins when idle is already 5 frames in. Its resting place must be the position it
// was given, not one with a bob mixed in, or the setup pose would put it back wrongly.
TEST_F(SkeletonPose, ASpriteAddedLaterIsPosedFromWhereItWasPut) {
    State().SetAnimation(0, "idle", true);
    StepFrames(5);
    Platform::Object& lantern = Platform::CreateObject("Lantern", &figure);
    lantern.transform.localPosition = {0.5f, 0, 0};
    lantern.AddComponent<Platform::SpriteRenderer>();
    StepFrames(10);
    // 5 + 10 frames bring idle to its middle, where the lift is about 0.05.
    EXPECT_GT(lantern.transform.localPosition.y, 0.04f);
    skeleton.SetToSetupPose();
    EXPECT_EQ(lantern.transform.localPosition, (Vector3{0.5f, 0, 0}));
}

// The two clips change different things, idle the height and damage the colour, so both effects
// must be visible together.
TEST_F(SkeletonPose, TracksPlayTogether) {
    State().SetAnimation(0, "idle", true);
    State().SetAnimation(1, "damage", false);
    StepFrames(8);
    EXPECT_GT(body.transform.localPosition.y, BODY_AT.y);
    EXPECT_GT(bodySprite.color.r, 0.9f);
}

TEST_F(SkeletonPose, ApplyShowsTheStateAtOnce) {
    State().SetAnimation(0, "death", false);
    State().Update(1.0);
    // Updating the state by hand only moves its time on; the sprites stay as they were until the
    // pose is applied.
    EXPECT_EQ(body.transform.localRotation, 0);
    skeleton.Apply();
    EXPECT_NEAR(body.transform.localRotation, -90, 1e-3);
}

// Mid-lunge the figure is told to idle, which never moves it sideways: where is it?
struct MixCase {
    const char* name;
    // Length of the cross-fade in seconds: 0.2 is 12 frames, so 6 frames are half of it and 12 all
    // of it.
    float mix;
    int framesAfterSwitch;
    bool stillForward;
};

class Mix : public SkeletonPose, public ::testing::WithParamInterface<MixCase> {};

TEST_P(Mix, CrossFadesFromTheReplacedClip) {
    State().defaultMix = GetParam().mix;
    State().SetAnimation(0, "attack", false);
    StepFrames(9);
    // The offset at the moment of the switch, kept as the upper bound for where the body may be
    // during the mix.
    const float forward = body.transform.localPosition.x - BODY_AT.x;
    State().SetAnimation(0, "idle", true);
    StepFrames(GetParam().framesAfterSwitch);
    const float now = body.transform.localPosition.x - BODY_AT.x;
    if (GetParam().stillForward) {
        EXPECT_GT(now, 0.05f);
        EXPECT_LT(now, forward);
    } else {
        // With the attack's share gone, no sideways offset may be left, since idle adds none.
        EXPECT_NEAR(now, 0, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(SkeletonPose, Mix,
                         ::testing::Values(MixCase{"NoMixSnapsAtOnce", 0, 1, false},
                                           MixCase{"HalfWayThroughTheMix", 0.2f, 6, true},
                                           MixCase{"AfterTheMix", 0.2f, 12, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SkeletonPose, HalfWayThroughAMixThePoseIsHalfOfEach) {
    State().defaultMix = 0.2f;
    State().SetAnimation(0, "vanish", false); // alpha falls from 1 to 0 over a second
    StepFrames(30);
    State().SetAnimation(0, "idle", true); // alpha 1
    StepFrames(6);
    // Vanish has gone on to 36 frames (alpha 0.4) while idle took over half of it.
    EXPECT_NEAR(bodySprite.color.a, BODY_COLOR.a * (0.5f * 0.4f + 0.5f * 1.0f), 1e-4);
}

} // namespace
