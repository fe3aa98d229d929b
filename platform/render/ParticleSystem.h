#pragma once
// ParticleSystem: a small emitter of square sparks in the world. While it emits it gives off `emissionRate`
// particles a second at its object's position (never more than `maxParticles` alive); each flies off in
// a random direction at `speed`, fades out over its `lifetime` and is drawn as a solid quad. It runs on
// game time, and Simulate steps it by hand. Its directions come from a generator of its own, so effects
// never shift the seeded deals.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Drawable.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Platform {

class ParticleSystem : public Component, public IDrawable {
public:
    float emissionRate = 30; // particles a second while emitting
    float lifetime = 0.5f;   // seconds
    float speed = 1.5f;      // world units a second
    float size = 0.12f;      // world units
    int maxParticles = 64;
    Color color;
    int sortingOrder = 0;

    // Emitting again; live particles fly on.
    void Play();
    // No more particles; `clear` takes the live ones away too, else they finish their flight.
    void Stop(bool clear);
    void Clear();
    // Advances the system by `seconds` (0 changes nothing).
    void Simulate(float seconds);

    bool IsEmitting() const { return emitting; }
    // Emitting, or with particles still in flight.
    bool IsAlive() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void Update() override;
    DrawLayer Layer() const override { return DrawLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(DrawContext& context) const override;

private:
    struct Particle {
        Vector2 position; // world units
        Vector2 velocity;
        float age = 0;
    };

    void Emit(int count);

    std::vector<Particle> particles;
    float emissionOwed = 0; // a fraction of a particle carried to the next step
    bool emitting = false;
    std::minstd_rand directions{0x5eed};
};

} // namespace Platform
