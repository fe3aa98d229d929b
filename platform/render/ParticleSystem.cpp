/*
 * Runs a particle emitter from the frame clock: Update hands the frame's time to Simulate, and
 * Draw turns the live particles into quads without changing them. A step ages and moves particles
 * first, drops the expired ones, then emits, so new particles start at age 0 and expired ones have
 * already made room under the cap.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

void ParticleSystem::Play() {
    emitting = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    // Dropping the owed fraction makes the next Play start counting from zero.
    emissionOwed = 0;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) {
        return;
    }
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles, [this](const Particle& particle) { return particle.age >= lifetime; });
    if (!emitting) {
        return;
    }
    // At 30 a second, a step of 0.25 s owes 7.5: 7 are due and 0.5 is carried, so the next such
    // step has 8 due.
    emissionOwed += emissionRate * seconds;
    const int due = static_cast<int>(emissionOwed);
    emissionOwed -= static_cast<float>(due);
    // Particles over the cap are lost, not owed, since they were already subtracted. A cap lowered
    // below the live count gives a negative number, for which Emit does nothing.
    Emit(std::min(due, maxParticles - ParticleCount()));
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = GetObject().Position();
    std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>);
    for (int i = 0; i < count; ++i) {
        const float direction = angle(directions);
        // Positions are stored in world units, so particles in flight do not follow the object
        // when it moves.
        particles.push_back({{origin.x, origin.y}, Vector2{std::cos(direction), std::sin(direction)} * speed, 0});
    }
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Draw(DrawContext& context) const {
    if (!context.camera || !context.list) {
        return;
    }
    const float pixels = size * context.camera->PixelsPerUnit();
    for (const Particle& particle : particles) {
        const Vector2 centre = context.camera->WorldToScreen({particle.position.x, particle.position.y, 0});
        QuadCommand quad;
        quad.rect = {centre.x - pixels / 2, centre.y - pixels / 2, pixels, pixels};
        // Fading out over the flight; a system without a lifetime shows nothing.
        const float left = lifetime > 0 ? 1 - particle.age / lifetime : 0;
        quad.color = color.WithAlpha(color.a * left);
        context.list->Add(std::move(quad));
    }
}

} // namespace Platform
