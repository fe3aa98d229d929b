/*
 * Checks how a character's hit points start, change, run out and are reported, on a headless
 * engine with one event manager and one character. A test adds the health component, steps the
 * engine so that Start runs, then calls Damage, Heal or SetHealth and compares the stored number,
 * the number shown to readers and the notifications in the order they came. The listeners write to
 * shared records, which AddHealth clears after Start, so the tables list just what the changes
 * themselves cause. Further tests cover the log lines, a missing event manager and the spawned
 * particle.
 */
#include "game/characters/HealthComponent.h"

#include "game/turn/GameEventsManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/services/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Platform::CreateObject;
using Platform::LogLevel;
using Platform::Object;
using ::testing::ElementsAre;

constexpr const char* ENEMY_TAG = "Enemy";

// A character on its own object beside the game-wide events, with every notification it gives
// recorded in order.
class HealthComponentTest : public ::testing::Test {
protected:
    // The listener reads through health, which is null until a test sets it, so health must be
    // assigned before anything can raise the notification. Reading the value inside the listener
    // shows that the new hit points are stored before the screen is told.
    HealthComponentTest() {
        events.OnPlayerHealthChanged.Add([this] {
            fired.push_back("OnPlayerHealthChanged");
            healthWhenTold.push_back(health->Health());
        });
    }

    // Tagged before it is added, and past its Start, so a test begins between frames with nothing
    // recorded yet.
    HealthComponent& AddHealth(const std::string& tag) {
        character.SetTag(tag);
        health = &character.AddComponent<HealthComponent>();
        health->OnDeath.Add([this] { fired.push_back("OnDeath"); });
        health->OnDamage.Add([this] { fired.push_back("OnDamage"); });
        // The step runs Start, which raises OnPlayerHealthChanged for a player. Clearing the
        // records afterwards removes that entry, which would otherwise come first in a player's
        // expected list.
        engine.Step();
        fired.clear();
        healthWhenTold.clear();
        return *health;
    }

    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            if (line.level == LogLevel::Info) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    // Members are built in this order: the capture comes first so it also covers the engine's
    // start, the backend must exist before the engine is given its address, and the two objects
    // are created after the engine.
    Platform::LogCapture log;
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
    GameEventsManager& events = CreateObject("GameEvents").AddComponent<GameEventsManager>();
    Object& character = CreateObject("Hero");
    HealthComponent* health = nullptr;
    std::vector<std::string> fired;
    std::vector<int> healthWhenTold;
};

struct StartCase {
    const char* tag;
    std::vector<std::string> fired;
};

void PrintTo(const StartCase& row, std::ostream* out) {
    *out << row.tag;
}

class HealthOnStart : public HealthComponentTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HealthOnStart, TellsTheScreenOnceAndOnlyForThePlayer) {
    character.SetTag(GetParam().tag);
    health = &character.AddComponent<HealthComponent>();
    EXPECT_TRUE(fired.empty()) << "not before Start";

    for (int frame = 0; frame < 5; ++frame) {
        engine.Step();
    }

    EXPECT_EQ(fired, GetParam().fired);
}

INSTANTIATE_TEST_SUITE_P(Characters, HealthOnStart,
                         ::testing::Values(StartCase{"Player", {"OnPlayerHealthChanged"}},
                                           StartCase{ENEMY_TAG, {}}),
                         [](const auto& info) { return std::string(info.param.tag); });

// The object is inactive while maxHealth is written, so waking happens at SetActive(true) and
// takes 5 as the starting health. On an active object the component would wake before the field
// could be set.
TEST_F(HealthComponentTest, WakesWithTheMaximumTheContentGaveIt) {
    character.SetActive(false);
    auto& component = character.AddComponent<HealthComponent>();
    component.maxHealth = 5;
    character.SetActive(true);

    EXPECT_EQ(component.health, 5);
    EXPECT_EQ(component.Health(), 5);
    EXPECT_EQ(component.MaxHealth(), 5);
}

// The first 3 comes from Start, then 3 - 1 = 2, back to 3 after the heal, and 7 because SetHealth
// goes past the maximum. Setting the tag after adding the component is early enough, since the
// first notification waits for Start.
TEST_F(HealthComponentTest, ThePlayersScreenReadsTheNewHitPointsWhenTold) {
    health = &character.AddComponent<HealthComponent>();
    character.SetTag("Player");
    engine.Step();
    health->Damage(1);
    health->Heal(1);
    health->SetHealth(7);

    EXPECT_THAT(healthWhenTold, ElementsAre(3, 2, 3, 7));
}

struct Change {
    enum class Kind { Damage, Heal, SetHealth } kind;
    int amount;
};

struct HitPointCase {
    const char* name;
    const char* tag;
    int startHealth;
    std::vector<Change> changes;
    int health; // kept internally
    int shown;  // what Health reads
    // Holds the result of each Heal call in order, and stays empty for a row without one.
    std::vector<bool> heals;
    std::vector<std::string> fired;
};

void PrintTo(const HitPointCase& row, std::ostream* out) {
    *out << row.name;
}

class HitPoints : public HealthComponentTest, public ::testing::WithParamInterface<HitPointCase> {};

TEST_P(HitPoints, ChangeAndFireAsTheRulesSay) {
    const HitPointCase& row = GetParam();
    HealthComponent& component = AddHealth(row.tag);
    // Written straight to the field so that the starting value raises no notification; SetHealth
    // would add one to the record.
    component.health = row.startHealth;

    std::vector<bool> heals;
    for (const Change& change : row.changes) {
        switch (change.kind) {
        case Change::Kind::Damage:
            component.Damage(change.amount);
            break;
        case Change::Kind::Heal:
            heals.push_back(component.Heal(change.amount));
            break;
        case Change::Kind::SetHealth:
            component.SetHealth(change.amount);
            break;
        }
    }

    EXPECT_EQ(component.health, row.health);
    EXPECT_EQ(component.Health(), row.shown);
    EXPECT_EQ(component.MaxHealth(), 3);
    EXPECT_EQ(heals, row.heals);
    EXPECT_EQ(fired, row.fired);
}

constexpr auto DAMAGE = Change::Kind::Damage;
constexpr auto HEAL = Change::Kind::Heal;
constexpr auto SET = Change::Kind::SetHealth;
const std::string TOLD = "OnPlayerHealthChanged";

// A hit subtracts without clamping and then raises one event: 2 - 999 = -997 gives OnDeath, while
// 3 - (-2) = 5 gives OnDamage. Health reads 0 for the negative number but 5 for the one above the
// maximum. Healing does clamp: 1 + 5 gives 3, and at or above 3 it returns false and stays silent.
// An enemy's hits and heals are not told to the screen, but its SetHealth is. The character's own
// event comes before the game-wide one.
INSTANTIATE_TEST_SUITE_P(
    Characters, HitPoints,
    ::testing::Values(
        HitPointCase{"TheLastHitPointLostKills", "Player", 1, {{DAMAGE, 1}}, 0, 0, {}, {"OnDeath", TOLD}},
        HitPointCase{"AnOverkillGoesBelowZeroButReadsZero",
                     "Player",
                     2,
                     {{DAMAGE, 999}},
                     -997,
                     0,
                     {},
                     {"OnDeath", TOLD}},
        HitPointCase{"TheDeadHitAgainDieAgain",
                     "Player",
                     2,
                     {{DAMAGE, 999}, {DAMAGE, 1}},
                     -998,
                     0,
                     {},
                     {"OnDeath", TOLD, "OnDeath", TOLD}},
        HitPointCase{"NoDamageStillCountsAsAHit", "Player", 3, {{DAMAGE, 0}}, 3, 3, {}, {"OnDamage", TOLD}},
        HitPointCase{
            "NegativeDamageRaisesHitPoints", "Player", 3, {{DAMAGE, -2}}, 5, 5, {}, {"OnDamage", TOLD}},
        HitPointCase{"HealingAtFullRefusesAndStaysQuiet", "Player", 3, {{HEAL, 1}}, 3, 3, {false}, {}},
        HitPointCase{"HealingStopsAtTheMaximum", "Player", 1, {{HEAL, 5}}, 3, 3, {true}, {TOLD}},
        HitPointCase{"SetHealthIgnoresTheMaximumAndHealingThenRefuses",
                     "Player",
                     3,
                     {{SET, 5}, {HEAL, 1}},
                     5,
                     5,
                     {false},
                     {TOLD}},
        HitPointCase{"AMonstersHitIsNotTold", ENEMY_TAG, 3, {{DAMAGE, 1}}, 2, 2, {}, {"OnDamage"}},
        HitPointCase{"AMonstersDeathIsNotTold", ENEMY_TAG, 1, {{DAMAGE, 1}}, 0, 0, {}, {"OnDeath"}},
        HitPointCase{"AMonstersHealIsNotTold", ENEMY_TAG, 1, {{HEAL, 1}}, 2, 2, {true}, {}},
        HitPointCase{"AMonstersSetHealthIsTold", ENEMY_TAG, 3, {{SET, 1}}, 1, 1, {}, {TOLD}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LogCase {
    const char* name;
    int startHealth;
    Change change;
    const char* line;
};

void PrintTo(const LogCase& row, std::ostream* out) {
    *out << row.name;
}

class HealthLog : public HealthComponentTest, public ::testing::WithParamInterface<LogCase> {};

// The log is not cleared after AddHealth, so matching exactly one Info line also requires that
// waking and starting write none.
TEST_P(HealthLog, WritesOneColouredLineNamingTheObject) {
    const LogCase& row = GetParam();
    HealthComponent& component = AddHealth(ENEMY_TAG);
    component.health = row.startHealth;

    if (row.change.kind == DAMAGE) {
        component.Damage(row.change.amount);
    } else {
        component.Heal(row.change.amount);
    }

    EXPECT_THAT(InfoLines(), ElementsAre(row.line));
}

// A heal refused at full hit points still writes its line, so the line marks the attempt rather
// than a gain.
INSTANTIATE_TEST_SUITE_P(
    Characters, HealthLog,
    ::testing::Values(LogCase{"Damage", 3, {DAMAGE, 1}, "<color=red>Deal damage to Hero</color>"},
                      LogCase{"Heal", 1, {HEAL, 1}, "<color=green>Heal Hero</color>"},
                      LogCase{"HealAtFull", 3, {HEAL, 1}, "<color=green>Heal Hero</color>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three changes below log one error each for the manager they can't find, which gives 3.
// OnDamage still fires because it belongs to the component and doesn't go through the manager.
TEST_F(HealthComponentTest, WithoutTheGameEventsTheHitPointsStillChangeAndTheMissingManagerIsLogged) {
    HealthComponent& component = AddHealth("Player");
    Platform::Destroy(events.GetObject());
    engine.Step();
    log.Clear();

    component.Damage(1);
    EXPECT_EQ(component.Health(), 2);
    EXPECT_TRUE(component.Heal(1));
    EXPECT_EQ(component.Health(), 3);
    component.SetHealth(7);
    EXPECT_EQ(component.Health(), 7);

    EXPECT_EQ(fired, std::vector<std::string>{"OnDamage"});
    EXPECT_EQ(log.CountOf(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "One active GameEventsManager is needed in the scene"));
}

// An unset name is a valid choice and spawns nothing quietly; a name with no registered template
// spawns nothing and logs one error.
struct ParticleCase {
    const char* name;
    std::optional<std::string> particleToSpawn;
    bool spawns;
    std::size_t errors;
};

void PrintTo(const ParticleCase& row, std::ostream* out) {
    *out << row.name;
}

class HealthParticle : public HealthComponentTest, public ::testing::WithParamInterface<ParticleCase> {};

TEST_P(HealthParticle, CopiesTheEffectAtTheCharacterUnrotatedAndUntracked) {
    const ParticleCase& row = GetParam();
    // The template turns its object by 45 and accepts a parent, so an effect found at rotation 0
    // with no parent shows that PlayParticle decides both itself.
    engine.GetTemplates().Register("Sparks", [](Object* parent, const Platform::Templates::Json&) -> Object& {
        Object& sparks = CreateObject("Sparks", parent);
        sparks.transform.localRotation = 45;
        return sparks;
    });
    // The room's 5.25 and the character's local 1 add up to 6.25, so using the local position by
    // mistake would give 1 and fail.
    Object& room = CreateObject("Room_1_0");
    room.transform.localPosition = {5.25f, 0};
    character.SetParent(&room);
    character.transform.localPosition = {1, 2};
    HealthComponent& component = AddHealth(ENEMY_TAG);
    component.particleToSpawn = row.particleToSpawn;

    component.PlayParticle();

    Object* sparks = engine.FindObject("Sparks");
    EXPECT_EQ(sparks != nullptr, row.spawns);
    if (sparks) {
        EXPECT_FLOAT_EQ(sparks->Position().x, 6.25f);
        EXPECT_FLOAT_EQ(sparks->Position().y, 2);
        EXPECT_EQ(sparks->transform.localRotation, 0);
        EXPECT_EQ(sparks->Parent(), nullptr) << "the effect outlives the character";
    }
    EXPECT_EQ(log.CountOf(LogLevel::Error), row.errors);
}

INSTANTIATE_TEST_SUITE_P(Characters, HealthParticle,
                         ::testing::Values(ParticleCase{"Set", "Sparks", true, 0},
                                           ParticleCase{"None", std::nullopt, false, 0},
                                           ParticleCase{"UnknownTemplate", "Smoke", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
