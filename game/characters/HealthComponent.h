#pragma once
// HealthComponent: a character's hit points. It tells its own listeners of every hit and death, and
// the gameplay screen, through the game-wide events, whenever the player's hit points may have changed.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Event.h"

#include <optional>
#include <string>
#include <string_view>

class HealthComponent : public Vog::Managers::ComponentWrapper {
public:
    // Only the player's hit points are shown on screen.
    static constexpr std::string_view PLAYER_TAG = "Player";

    int maxHealth = 3;
    // The effect PlayParticle copies, by template name; none spawns nothing.
    std::optional<std::string> particleToSpawn;
    // Not clamped on damage: a dead character can be hit further below zero.
    int health = 0;

    Platform::Event<> OnDeath;
    Platform::Event<> OnDamage;

    int MaxHealth() const { return maxHealth; }
    // Never below zero, whatever the hits.
    int Health() const { return health < 0 ? 0 : health; }

    void Awake() override;
    void Start() override;

    // Fires exactly one of OnDeath (at zero or below) and OnDamage, on every call.
    void Damage(int amount);
    // False, changing nothing, when already full; the heart item is kept then.
    bool Heal(int amount);
    // For a resumed level: stored as given, and announced whatever the tag, since the screen must
    // show the restored value.
    void SetHealth(int amount);
    // Offered for content to bind to OnDamage or OnDeath; the copy lives on untracked.
    void PlayParticle() const;

private:
    bool IsPlayer() const;
    void NotifyHealthChanged() const;
    void NotifyIfPlayer() const;
};
