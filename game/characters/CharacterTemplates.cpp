/*
 * Builds the object trees of the player and of a monster in code and lays the tuning JSON over the
 * defaults of their components. Register hands both builders to the template registry, which calls
 * them with a parent and that tuning. Each builder creates its root inactive, adds the body, wires
 * the components to each other, reads the tuning and activates the root last. The monster's
 * builder also makes two fight buttons and a row of chase steps, all hidden, and stores references
 * to them in Enemy, which shows and hides them during play.
 */
#include "game/characters/CharacterTemplates.h"

#include "game/characters/Enemy.h"
#include "game/characters/EnemySkeletonAnimation.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerSkeletonAnimation.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/InvokeOnClickComponent.h"
#include "game/level/RoomLayout.h"
#include "game/screens/PseudoBlinkAnimator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Json.h"

#include <string>

namespace {

using Platform::Object;

constexpr Platform::Vector2 FIGURE_SIZE{1.4f, 1.75f};
// The figure's feet stand on the standing point.
constexpr Platform::Vector2 FEET_PIVOT{0.5f, 0.1f};

// Small enough to leave the door beside it and the player below it clear.
constexpr Platform::Vector2 MONSTER_SIZE{1.5f, 1.5f};
// Used for the picture and for the collider, so the area that takes the tap matches what is drawn.
constexpr Platform::Vector2 FIGHT_BUTTON_SIZE{1.1f, 1.1f};
// The monster stands on its room's monster point: its pieces go where the room keeps them free.
constexpr Platform::Vector3 FIGHT_BUTTON_AT{RoomLayout::FIGHT_BUTTON_POINT - RoomLayout::MONSTER_POINT};
constexpr Platform::Vector3 STEPS_AT{RoomLayout::CHASE_STEPS_POINT - RoomLayout::MONSTER_POINT};
constexpr Platform::Vector2 STEP_SIZE{0.4f, 0.4f};
// Measured from centre to centre: steps 0.4 wide leave a gap of 0.05 between them.
constexpr float STEP_SPACING = 0.45f;
// One picture for each chase move at the default numberOfStepsToFollow of 3. Tuning that number
// does not change how many pictures the row has.
constexpr int CHASE_STEPS = 3;
// Monsters have one hit point: either fight kills with one blow.
constexpr int MONSTER_HIT_POINTS = 1;

// The position is local to the parent, so a part moves along with its monster.
Object& AddPart(Object& parent, std::string name, std::string sprite, Platform::Vector3 at,
                Platform::Vector2 size) {
    Object& part = Platform::CreateObject(std::move(name), &parent);
    part.transform.localPosition = at;
    // One order above the characters (121 against 120), so a part is drawn over the monster's
    // body.
    Platform::SpriteRenderer::AddTo(part, std::move(sprite), size,
                                    CharacterTemplates::CHARACTER_SORTING_ORDER + 1);
    return part;
}

// The button stays hidden until Enemy::DisplayBattleIcons offers it, and a tap counts only during
// the player's turn. The caller must store the returned reference in the enemy, which tells its
// buttons apart by comparing the clicked object with those references.
Platform::Ref<Object> AddFightButton(Enemy& enemy, std::string name, std::string sprite) {
    Object& button =
        AddPart(enemy.GetObject(), std::move(name), std::move(sprite), FIGHT_BUTTON_AT, FIGHT_BUTTON_SIZE);
    button.AddComponent<Platform::BoxCollider2D>().size = FIGHT_BUTTON_SIZE;
    auto& tap = button.AddComponent<InvokeOnClickComponent>();
    tap.ReactOnlyInState = GameplayState::PlayerTurn;
    // Holds a Ref instead of a plain pointer and tests it at the tap, so a tap after the monster
    // is gone does nothing.
    tap.OnClickEvent.Add([monster = Platform::Ref<Enemy>(enemy)](Object& clicked) {
        if (monster) {
            monster->OnObjectClicked(clicked);
        }
    });
    button.SetActive(false);
    return button;
}

void AddChaseSteps(Enemy& enemy) {
    Object& row = Platform::CreateObject("ChaseSteps", &enemy.GetObject());
    row.transform.localPosition = STEPS_AT;
    for (int index = 0; index < CHASE_STEPS; ++index) {
        // Centres the row on its own origin: three steps get x = -0.45, 0 and 0.45. Dividing by
        // 2.0f keeps the half for an even count, so four steps would start at -0.675.
        const float x = (static_cast<float>(index) - (CHASE_STEPS - 1) / 2.0f) * STEP_SPACING;
        // Stored from left to right; Enemy::DisplayChase hides them by index, so the order here is
        // the order in which they disappear.
        enemy.steps.emplace_back(
            AddPart(row, "Step." + std::to_string(index), "chase_step", {x, 0, 0}, STEP_SIZE));
    }
    // Only the row is switched off. The steps keep their own active flags, which DisplayChase sets
    // one by one once the row is shown.
    row.SetActive(false);
    enemy.chaseSteps = row;
}

// Now and then a figure's eyes shut for a moment: a dungeon of wax figures looks dead.
void AddBlink(Object& body, std::string open, std::string shut) {
    auto& blink = body.AddComponent<PseudoSpriteAnimator>();
    blink.standardSprite = std::move(open);
    blink.blinkSprite = std::move(shut);
    blink.blinkTime = 0.12f;
    blink.cooldownMin = 1;
    blink.cooldownMax = 3;
    blink.blinkChance = 1;
}

Object& BuildMonster(Object* parent, const Platform::Json& tuning) {
    Object& root = Platform::CreateObject(std::string(CharacterTemplates::MONSTER), parent);
    // Kept inactive until the references below are set, because Enemy and its animation player
    // search for their parts on waking only when none were given.
    root.SetActive(false);
    Object& body = Platform::CreateObject("Body", &root);
    Platform::SpriteRenderer::AddTo(body, "monster", MONSTER_SIZE,
                                    CharacterTemplates::CHARACTER_SORTING_ORDER)
        .pivot = FEET_PIVOT;
    AddBlink(body, "monster", "monster_blink");
    auto& skeleton = body.AddComponent<Platform::SkeletonAnimation>();

    auto& health = root.AddComponent<HealthComponent>();
    health.maxHealth = MONSTER_HIT_POINTS;
    // The line above is the fallback: a tuning without "maxHealth" leaves the value as it stands.
    // The other tuned fields fall back on their member defaults in the same way.
    Platform::ReadIfPresent(tuning, "maxHealth", health.maxHealth);
    auto& animation = root.AddComponent<EnemySkeletonAnimation>();
    // Set before LoadFigure, because a figure file is handed out only to a character that has a
    // skeleton to play it.
    animation.skelAnimation = skeleton;
    animation.LoadFigure("figures/monster");
    auto& enemy = root.AddComponent<Enemy>();
    enemy.enemyAnimation = animation;
    Platform::ReadIfPresent(tuning, "speed", enemy.speed);
    Platform::ReadIfPresent(tuning, "damageOnEnter", enemy.damageOnEnter);
    Platform::ReadIfPresent(tuning, "damageOnAttack", enemy.damageOnAttack);
    Platform::ReadIfPresent(tuning, "numberOfStepsToFollow", enemy.numberOfStepsToFollow);
    // The buttons and steps come after the Enemy component because their helpers take it as an
    // argument, both to find the root and to connect the taps.
    enemy.buttonSword = AddFightButton(enemy, "Button.Sword", "button_crossbow");
    enemy.buttonFist = AddFightButton(enemy, "Button.Fist", "button_fist");
    AddChaseSteps(enemy);
    root.SetActive(true);
    return root;
}

Object& BuildPlayer(Object* parent, const Platform::Json& tuning) {
    Object& root = Platform::CreateObject(std::string(CharacterTemplates::PLAYER), parent);
    // Woken only once tuned: the hit points start full at the tuned maximum.
    root.SetActive(false);
    Object& body = Platform::CreateObject("Body", &root);
    Platform::SpriteRenderer::AddTo(body, "player", FIGURE_SIZE, CharacterTemplates::CHARACTER_SORTING_ORDER)
        .pivot = FEET_PIVOT;
    AddBlink(body, "player", "player_blink");
    auto& skeleton = body.AddComponent<Platform::SkeletonAnimation>();

    auto& health = root.AddComponent<HealthComponent>();
    Platform::ReadIfPresent(tuning, "maxHealth", health.maxHealth);
    auto& animation = root.AddComponent<PlayerSkeletonAnimation>();
    animation.skelAnimation = skeleton;
    animation.LoadFigure("figures/player");
    // The component is added inside the call: the tuned size is written straight into the new
    // inventory, before the root wakes.
    Platform::ReadIfPresent(tuning, "inventorySize",
                            root.AddComponent<PlayerInventoryComponent>().inventorySize);
    auto& player = root.AddComponent<Player>();
    Platform::ReadIfPresent(tuning, "speed", player.speed);
    root.SetActive(true);
    return root;
}

} // namespace

namespace CharacterTemplates {

// Must run before a level asks for either name. The same constants also name the root objects the
// builders create.
void Register(Platform::Templates& templates) {
    templates.Register(std::string(PLAYER), BuildPlayer);
    templates.Register(std::string(MONSTER), BuildMonster);
}

} // namespace CharacterTemplates
