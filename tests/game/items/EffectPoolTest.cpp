// The effect a pickup leaves is served by the object pools: it fades out and switches off instead of
// going, the next pickup gets the same instance back looking as it did the first time, and leaving the
// level takes a fading effect with it.

#include "ItemsFixture.h"
#include "framework/managers/ObjectPoolingManager.h"
#include "game/items/ItemTemplates.h"
#include "platform/render/SpriteRenderer.h"

namespace ItemsTest {
namespace {

using Vog::Managers::ObjectPoolingManager;
using Vog::Managers::PoolableAbstract;

constexpr std::string_view GLOW = "Effect.Glow";
// Its tuning fades it over 0.5 s; the headless frame is 0.02 s.
constexpr int FRAMES_TO_FADE = 26;

struct Look {
    float alpha;
    Platform::Vector3 scale;
};

class EffectPool : public ItemsFixture {
protected:
    EffectPool() { Carry({}, 5); }

    // Puts a key in the start room and presses it, which takes it: the key's effect is a glow, seen
    // here in the frame it appears. `Lift` ends the tap.
    void TakeAKey() {
        Start().PutItem(ItemTemplates::KEY);
        Frames(1);
        ASSERT_TRUE(Start().IsItemHere());
        pressedAt = Start().item->GetObject().Position();
        Finger(Platform::RawInputEvent::Kind::PointerDown, pressedAt);
        ASSERT_FALSE(Start().IsItemHere());
    }
    void Lift() { Finger(Platform::RawInputEvent::Kind::PointerUp, pressedAt); }
    static std::vector<Platform::Object*> Glows() {
        std::vector<Platform::Object*> glows;
        ObjectPoolingManager::Instance()->DoOnEveryInstanceOfTemplateInPool(
            GLOW, [&glows](PoolableAbstract& glow) { glows.push_back(&glow.GetObject()); });
        return glows;
    }
    static Look LookOf(const Platform::Object& glow) {
        return {glow.GetComponent<Platform::SpriteRenderer>()->color.a, glow.transform.localScale};
    }

    Platform::Vector3 pressedAt;
};

TEST_F(EffectPool, ASecondPickupReusesTheFadedGlowFromItsFirstLook) {
    TakeAKey();
    ASSERT_EQ(Glows().size(), 1u);
    Platform::Object* glow = Glows().front();
    EXPECT_TRUE(glow->ActiveSelf());
    const Look first = LookOf(*glow);
    EXPECT_GT(first.alpha, 0.5f);
    EXPECT_FLOAT_EQ(first.scale.x, 1);
    Lift();

    Frames(FRAMES_TO_FADE);
    EXPECT_FALSE(glow->ActiveSelf()) << "a faded glow switches off for the pool to take back";
    EXPECT_LT(LookOf(*glow).alpha, 0.1f);

    TakeAKey();
    ASSERT_EQ(Glows().size(), 1u) << "the second glow is the first one again";
    EXPECT_EQ(Glows().front(), glow);
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_FLOAT_EQ(LookOf(*glow).alpha, first.alpha);
    EXPECT_FLOAT_EQ(LookOf(*glow).scale.x, 1);
    EXPECT_FLOAT_EQ(LookOf(*glow).scale.y, 1);
}

TEST_F(EffectPool, OverlappingPickupsGrowThePoolAndLeavingTheLevelSwitchesThemOff) {
    TakeAKey();
    Lift();
    TakeAKey();
    const std::vector<Platform::Object*> glows = Glows();
    ASSERT_EQ(glows.size(), 2u) << "the first glow is still fading";
    EXPECT_TRUE(glows[0]->ActiveSelf());
    EXPECT_TRUE(glows[1]->ActiveSelf());

    Gameplay().UnloadCurrentLevel(false);

    EXPECT_FALSE(glows[0]->ActiveSelf());
    EXPECT_FALSE(glows[1]->ActiveSelf());
}

} // namespace
} // namespace ItemsTest
