// The crossbow in a fight: offered over the dagger, it kills the monster at no cost in hit points and
// is spent; a quit in the middle of the shot still spends it.

#include "ItemsFixture.h"
#include "game/items/ItemIds.h"

namespace ItemsTest {
namespace {

const std::string CROSSBOW{ItemIds::SWORD};
// Far more frames than a walk, an attack or a shot takes.
constexpr int SETTLE_FRAME_LIMIT = 600;

class Crossbow : public ItemsFixture {
protected:
    // Walks to the tutorial's monster, two rooms to the right, and lets its attack play out.
    Enemy& WalkIntoTheMonster() {
        for (int move = 0; move < 2; ++move) {
            Gameplay().NextMoveDirection = GridDirection::RIGHT;
            Gameplay().ChangeState(GameplayState::PlayerMove);
            Settle();
        }
        Enemy* monster = Gameplay().CurrentRoom->enemy.Get();
        EXPECT_NE(monster, nullptr) << "the tutorial's monster is not where it was";
        return *monster;
    }

    void Settle() {
        for (int frame = 0;
             frame < SETTLE_FRAME_LIMIT && Gameplay().CurrentState() != GameplayState::PlayerTurn; ++frame) {
            engine.Step();
        }
        Frames(120);
    }
};

TEST_F(Crossbow, IsOfferedOverTheDaggerAndKillsAtNoCost) {
    Carry({{CROSSBOW, 1}}, 2);
    Enemy& monster = WalkIntoTheMonster();
    ASSERT_EQ(Health().Health(), 2);
    EXPECT_TRUE(monster.buttonSword->ActiveSelf());
    EXPECT_FALSE(monster.buttonFist->ActiveSelf());
    const Platform::Ref<Enemy> shot = monster;
    const std::size_t sentBefore = Sent().size();

    monster.OnObjectClicked(*monster.buttonSword);

    EXPECT_EQ(SentNames(sentBefore),
              (std::vector<std::string>{"ev_enemy_defeated", "ev_item_used", "ev_enemy_action"}));
    EXPECT_EQ(SentNamed("ev_item_used", sentBefore)[0].back(),
              (std::pair<std::string, std::string>{"item", "Item.Crossbow"}));
    EXPECT_FALSE(Gameplay().CurrentRoom->IsEnemyHere());
    Settle();
    EXPECT_FALSE(shot);
    EXPECT_EQ(Health().Health(), 2);
    EXPECT_EQ(Contents(), Carried{});
    EXPECT_EQ(Gameplay().NumberOfEnemies(), 0);
    EXPECT_TRUE(WasPlayed(AudioClipName::CrossbowAttack));
}

TEST_F(Crossbow, AQuitDuringTheShotStillSpendsIt) {
    Carry({{CROSSBOW, 1}}, 2);
    Enemy& monster = WalkIntoTheMonster();
    monster.OnObjectClicked(*monster.buttonSword);
    ASSERT_FALSE(monster.crossbowUsed);
    EXPECT_TRUE(engine.RequestQuit());
    EXPECT_EQ(Contents(), Carried{});
}

TEST_F(Crossbow, WithTheLastHitPointOnlyTheCrossbowIsOffered) {
    Carry({{CROSSBOW, 1}}, 2);
    Enemy& monster = WalkIntoTheMonster();
    Health().health = 1;
    monster.DisplayBattleIcons();
    EXPECT_TRUE(monster.buttonSword->ActiveSelf());
    EXPECT_FALSE(monster.buttonFist->ActiveSelf());
}

} // namespace
} // namespace ItemsTest
