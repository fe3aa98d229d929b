/*
 * Steps a particle emitter through known stretches of time and checks how many particles are
 * alive, where they are drawn and how they fade. Most tests call Simulate directly to control the
 * clock, while one runs engine frames to cover game time and the time scale. Particles appear only
 * after Play, and their age counts from the end of the step that made them, which the expected
 * counts depend on.
 */
#include "RenderScene.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/services/Random.h"

#include <cmath>
#include <vector>

namespace RenderTest {
namespace {

using Platform::ParticleSystem;
using Platform::QuadCommand;

// A spark fountain one unit right of the origin: 10 sparks a second, each flying 2 units a second for a
// second.
class Sparks : public RenderScene {
protected:
    Sparks() {
        object.transform.localPosition = {1, 0, 0};
        sparks.emissionRate = 10;
        sparks.lifetime = 1;
        sparks.speed = 2;
        sparks.size = 0.25f;
        sparks.color = Platform::Color{1, 0.5f, 0, 1};
    }
    // Builds a whole frame and copies out its quads, so the result doesn't depend on the draw list
    // living on.
    std::vector<QuadCommand> Quads() {
        std::vector<QuadCommand> quads;
        for (const auto& command : Platform::Renderer::Build(engine, backend.Fonts()).commands) {
            if (const auto* quad = std::get_if<QuadCommand>(&command.shape)) {
                quads.push_back(*quad);
            }
        }
        return quads;
    }

    // The base fixture has already built the engine when this runs, and the object must be
    // declared before the component added to it.
    Platform::Object& object = Platform::CreateObject("Sparks");
    ParticleSystem& sparks = object.AddComponent<ParticleSystem>();
};

TEST_F(Sparks, EmitAtTheirRateWhilePlayingAndEachLivesItsLifetime) {
    EXPECT_EQ(sparks.ParticleCount(), 0) << "nothing before it plays";
    sparks.Simulate(1);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    sparks.Play();
    // Each step is worth 2.5 sparks. Dropping the fraction each time would leave 4 instead of 5.
    sparks.Simulate(0.25f);
    sparks.Simulate(0.25f);
    EXPECT_EQ(sparks.ParticleCount(), 5) << "half a second at 10 a second, the fractions carried over";
    sparks.Simulate(0.45f);
    EXPECT_EQ(sparks.ParticleCount(), 9);
    // After 1.3 seconds 13 sparks have been born. The two from the first step are 1.05 seconds old
    // and gone, leaving 11.
    sparks.Simulate(0.35f);
    EXPECT_EQ(sparks.ParticleCount(), 11) << "the first two are past their second and gone; four more came";
}

TEST_F(Sparks, StoppingLetsThoseInFlightFinishUnlessClearedAndNeverPassesTheCap) {
    sparks.maxParticles = 6;
    sparks.Play();
    // At 10 a second this step would make 9 sparks without the cap.
    sparks.Simulate(0.9f);
    EXPECT_EQ(sparks.ParticleCount(), 6) << "never more than the cap alive";
    sparks.Stop(false);
    EXPECT_FALSE(sparks.IsEmitting());
    sparks.Simulate(0.5f);
    EXPECT_EQ(sparks.ParticleCount(), 6);
    EXPECT_TRUE(sparks.IsAlive());
    // The sparks are now 0.5 + 0.6 = 1.1 seconds old, past their lifetime of 1.
    sparks.Simulate(0.6f);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_FALSE(sparks.IsAlive());
    sparks.Play();
    sparks.Simulate(0.5f);
    sparks.Stop(true);
    EXPECT_EQ(sparks.ParticleCount(), 0) << "cleared at once";
}

TEST_F(Sparks, RunOnTheEnginesGameTime) {
    sparks.Play();
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step();
    }
    EXPECT_NEAR(sparks.ParticleCount(), 5, 1) << "half a second of frames";
    Platform::Time::SetTimeScale(0);
    // Taken as a snapshot because the count above may be off by one.
    const int before = sparks.ParticleCount();
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step();
    }
    EXPECT_EQ(sparks.ParticleCount(), before) << "a stopped clock stops them";
    Platform::Time::SetTimeScale(1);
}

TEST_F(Sparks, AreDrawnAsSolidSquaresFlyingOutAndFading) {
    sparks.Play();
    sparks.Simulate(0.1f); // one spark, just born at (1, 0)
    sparks.Simulate(0.5f); // half a second later: one unit out, half faded
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 6u) << "the first spark and the five born since";
    const QuadCommand& first = quads.front();
    EXPECT_TRUE(first.sprite.empty()) << "a solid colour";
    EXPECT_FLOAT_EQ(first.rect.width, 0.25f * 96);
    EXPECT_FLOAT_EQ(first.rect.height, 0.25f * 96);
    // Taking away the pixel of the world origin leaves an offset from it. The emitter is 96 pixels
    // to the right, and the flight direction is left open, so only the distance is checked: 2
    // units a second for 0.5 seconds is 96 pixels.
    const float centreX = first.rect.x + first.rect.width / 2 - 270;
    const float centreY = first.rect.y + first.rect.height / 2 - 480;
    EXPECT_NEAR(std::hypot(centreX - 96, centreY), 96, 0.5) << "one unit from the emitter";
    EXPECT_NEAR(first.color.a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(first.color.r, 1);
}

TEST_F(Sparks, LeaveTheSharedGeneratorAlone) {
    Platform::Random::Seed(11);
    const int undisturbed = Platform::Random::Range(0, 1000000);
    // Seeding again replays the same sequence, so a draw taken by the emitter from the shared
    // generator would shift the number that follows.
    Platform::Random::Seed(11);
    sparks.Play();
    sparks.Simulate(2);
    EXPECT_EQ(Platform::Random::Range(0, 1000000), undisturbed);
}

} // namespace
} // namespace RenderTest
