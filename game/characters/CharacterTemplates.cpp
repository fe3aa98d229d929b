#include "game/characters/CharacterTemplates.h"

#include "game/characters/HealthComponent.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerSkeletonAnimation.h"
#include "game/items/PlayerInventoryComponent.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Json.h"

namespace {

using Platform::Object;

constexpr Platform::Vector2 FIGURE_SIZE{1.4f, 1.75f};
// The figure's feet stand on the standing point.
constexpr Platform::Vector2 FEET_PIVOT{0.5f, 0.1f};

Object& BuildPlayer(Object* parent, const Platform::Json& tuning) {
    Object& root = Platform::CreateObject(std::string(CharacterTemplates::PLAYER), parent);
    // Woken only once tuned: the hit points start full at the tuned maximum.
    root.SetActive(false);
    Object& body = Platform::CreateObject("Body", &root);
    Platform::SpriteRenderer::AddTo(body, "player", FIGURE_SIZE, CharacterTemplates::CHARACTER_SORTING_ORDER)
        .pivot = FEET_PIVOT;
    auto& skeleton = body.AddComponent<Platform::SkeletonAnimation>();

    auto& health = root.AddComponent<HealthComponent>();
    Platform::ReadIfPresent(tuning, "maxHealth", health.maxHealth);
    auto& animation = root.AddComponent<PlayerSkeletonAnimation>();
    animation.skelAnimation = skeleton;
    animation.LoadFigure("figures/player");
    Platform::ReadIfPresent(tuning, "inventorySize",
                            root.AddComponent<PlayerInventoryComponent>().inventorySize);
    auto& player = root.AddComponent<Player>();
    Platform::ReadIfPresent(tuning, "speed", player.speed);
    root.SetActive(true);
    return root;
}

} // namespace

namespace CharacterTemplates {

void Register(Platform::Templates& templates) {
    templates.Register(std::string(PLAYER), BuildPlayer);
}

} // namespace CharacterTemplates
