#include "game/characters/HealthComponent.h"

#include "game/turn/GameEventsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/services/Log.h"

#include <algorithm>

void HealthComponent::Awake() {
    health = maxHealth;
}

void HealthComponent::Start() {
    // After every Awake, so the screen reads a health already set.
    NotifyIfPlayer();
}

void HealthComponent::Damage(int amount) {
    Platform::Log::Info("<color=red>Deal damage to " + GetObject().Name() + "</color>");
    health -= amount;
    if (health <= 0) {
        OnDeath.Raise();
    } else {
        OnDamage.Raise();
    }
    NotifyIfPlayer();
}

bool HealthComponent::Heal(int amount) {
    Platform::Log::Info("<color=green>Heal " + GetObject().Name() + "</color>");
    if (health >= maxHealth) {
        return false;
    }
    health = std::min(maxHealth, health + amount);
    NotifyIfPlayer();
    return true;
}

void HealthComponent::SetHealth(int amount) {
    health = amount;
    NotifyHealthChanged();
}

void HealthComponent::PlayParticle() const {
    if (!particleToSpawn) {
        return;
    }
    // An unknown name is logged by the templates; the hit goes on without its effect.
    Platform::Object* effect = Platform::Engine::Current().GetTemplates().Copy(*particleToSpawn);
    if (effect) {
        effect->SetPosition(GetObject().Position());
        effect->transform.localRotation = 0;
    }
}

bool HealthComponent::IsPlayer() const {
    return GetObject().Tag() == PLAYER_TAG;
}

void HealthComponent::NotifyHealthChanged() const {
    // Without the manager Instance has logged why; the hit points have changed all the same.
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerHealthChanged.Raise();
    }
}

void HealthComponent::NotifyIfPlayer() const {
    if (IsPlayer()) {
        NotifyHealthChanged();
    }
}
