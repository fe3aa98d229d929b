#include "framework/managers/SceneObjects.h"

#include "ManagersTest.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Platform::CreateObject;
using Platform::Object;
using Platform::Ref;
using Vog::Managers::SceneObjects;

class SceneObjectsTest : public ManagersTest::ManagersTest {};

TEST_F(SceneObjectsTest, AnObjectCountsAsDestroyedOnceMarkedUntilRespawnedAndOnceReallyGone) {
    Object& chest = CreateObject("Chest");
    EXPECT_FALSE(SceneObjects::IsDestroyed(chest));

    SceneObjects::MarkAsDestroyed(chest);
    EXPECT_TRUE(SceneObjects::IsDestroyed(chest));

    SceneObjects::Respawn(chest, "Chest_2");
    EXPECT_EQ(chest.Name(), "Chest_2");
    EXPECT_FALSE(SceneObjects::IsDestroyed(chest));

    const Ref<Object> ref = chest;
    Platform::Destroy(chest);
    EXPECT_FALSE(SceneObjects::IsDestroyed(ref)) << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_TRUE(SceneObjects::IsDestroyed(ref));
    EXPECT_TRUE(SceneObjects::IsDestroyed(nullptr));
}

// Switching one kind of component on a door, its inactive hinge below it and a wall beside it.
struct SwitchCase {
    const char* name;
    std::function<Platform::Component&(Object&)> add;
    std::function<void(const Object&)> switchOff;
    std::function<void(const Object&)> switchOn;
    std::function<void(const Object&, bool)> toggle;
};

void PrintTo(const SwitchCase& row, std::ostream* out) {
    *out << row.name;
}

template <class T>
SwitchCase Switch(const char* name, void (*off)(const Object&), void (*on)(const Object&),
                  void (*toggle)(const Object&, bool)) {
    return {name, [](Object& object) -> Platform::Component& { return object.AddComponent<T>(); }, off, on,
            toggle};
}

class Switching : public SceneObjectsTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    std::vector<bool> Enabled() const { return {door.Enabled(), hinge.Enabled(), wall.Enabled()}; }

    Object& doorObject = CreateObject("Door");
    Object& hingeObject = CreateObject("Hinge", &doorObject);
    Object& wallObject = CreateObject("Wall");
    Platform::Component& door = GetParam().add(doorObject);
    Platform::Component& hinge = GetParam().add(hingeObject);
    Platform::Component& wall = GetParam().add(wallObject);
};

TEST_P(Switching, ReachesEveryComponentBelowTheObjectInactiveOnesIncludedAndNothingBeside) {
    hingeObject.SetActive(false);

    GetParam().switchOff(doorObject);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
    GetParam().switchOn(doorObject);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
    GetParam().toggle(doorObject, false);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
}

INSTANTIATE_TEST_SUITE_P(
    SceneObjects, Switching,
    ::testing::Values(Switch<Platform::BoxCollider2D>("Colliders", SceneObjects::DisableColliders,
                                                      SceneObjects::EnableColliders,
                                                      SceneObjects::ToggleColliders),
                      Switch<Platform::SpriteRenderer>("SpriteRenderers",
                                                       SceneObjects::DisableSpriteRenderers,
                                                       SceneObjects::EnableSpriteRenderers,
                                                       SceneObjects::ToggleSpriteRenderers)),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
