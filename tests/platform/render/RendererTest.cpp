/*
 * Tests how the renderer turns the scene into a flat list of draw commands. The fixture builds
 * sprites that differ in order, nesting, colour and state, plus a fake canvas element that records
 * the context it is given. Each test builds a list and reads it back by name or by index, where
 * the usual order is floor, chest, torch, door, then the canvas text. Other cases change the
 * camera, the screen, a kept list or a loading scene before building.
 */
#include "platform/render/Renderer.h"

#include "RenderScene.h"
#include "platform/render/Drawable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace RenderTest;
using Platform::DrawList;
using Platform::PixelRect;
using Platform::QuadCommand;
using Platform::Renderer;
using Platform::TextCommand;
using ::testing::ElementsAre;

// A canvas element as the interface code makes them: one text run, and a note of what it was given.
class FakeLabel : public Platform::Component, public Platform::IDrawable {
public:
    Platform::DrawLayer Layer() const override { return Platform::DrawLayer::Canvas; }
    int SortingOrder() const override { return -100; } // below every sprite's order, still drawn after them
    void Draw(Platform::DrawContext& context) const override {
        seenCamera = context.camera;
        seenScreen = context.screenSize;
        seenFonts = context.fonts;
        TextCommand text;
        text.text = "hud";
        context.list->Add(std::move(text));
    }

    // Draw is const, so the notes it leaves for the test have to be mutable.
    mutable const Platform::Camera* seenCamera = nullptr;
    mutable Platform::Vector2 seenScreen;
    mutable const Platform::IFontMetrics* seenFonts = nullptr;
};

// What each command shows: the sprite name of a quad, the text of a run.
std::vector<std::string> Shown(const DrawList& list) {
    // Keeps the order of the commands. A shape that is neither a quad nor a text run makes
    // std::get throw, which fails the test.
    std::vector<std::string> shown;
    for (const auto& command : list.commands) {
        if (const auto* quad = std::get_if<QuadCommand>(&command.shape)) {
            shown.push_back(quad->sprite);
        } else {
            shown.push_back(std::get<TextCommand>(command.shape).text);
        }
    }
    return shown;
}

// Both the index and the kind of shape are checked, so a wrong guess throws. The reference points
// into the list, which must outlive it.
const QuadCommand& QuadAt(const DrawList& list, std::size_t index) {
    return std::get<QuadCommand>(list.commands.at(index).shape);
}

class RenderDrawList : public RenderScene {
protected:
    // The canvas element comes first in the hierarchy, so only its layer can put it last.
    RenderDrawList() : label(Platform::CreateObject("Hud").AddComponent<FakeLabel>()) {
        // Sprites are created in a different sequence from the one they are drawn in: the door is
        // second here but its order of 2 puts it after the chest and the torch.
        auto& floor = AddSprite("floor", {0, 0}, -1);
        floor.color = {1, 0, 0, 1};
        floor.flipX = true;
        auto& door = AddSprite("door_up", {1, 2}, 2);
        door.color = {1, 1, 1, 0.5f};
        door.flipY = true;
        Platform::Object& room = Platform::CreateObject("Room");
        room.transform.localPosition = {2, 0};
        room.transform.localScale = {2, 2, 1};
        AddSprite("chest", {0.5f, 0}, 0, &room);
        // This sprite and the next cover the two ways of being hidden, an inactive object and a
        // disabled component. Neither name may turn up in a list.
        AddSprite("ghost", {0, 0}).GetObject().SetActive(false);
        AddSprite("switched_off", {0, 0}).SetEnabled(false);
        AddSprite("torch", {-1, 0});
    }

    FakeLabel& label;
};

TEST_F(RenderDrawList, OrdersByLayerThenSortingOrderThenHierarchy) {
    const DrawList list = Renderer::Build(engine, backend.Fonts());

    // The chest (in a nested object) and the torch tie at order 0: hierarchy order settles it.
    EXPECT_THAT(Shown(list), ElementsAre("floor", "chest", "torch", "door_up", "hud"));
}

TEST_F(RenderDrawList, QuadsArePlacedInPixelsThroughTheCamera) {
    const DrawList list = Renderer::Build(engine, backend.Fonts());

    // The floor's centre is at pixel (270, 480) and it is 96 pixels wide, so its corner is 48 less
    // on each axis.
    EXPECT_EQ(QuadAt(list, 0).rect, (PixelRect{222, 432, 96, 96}));
    // The room doubles its child's offset and size: world (3, 0), two units wide.
    EXPECT_EQ(QuadAt(list, 1).rect, (PixelRect{462, 384, 192, 192}));
    EXPECT_EQ(QuadAt(list, 2).rect, (PixelRect{126, 432, 96, 96}));
    // World y points up and pixel y down: the door at (1, 2) has its centre at (366, 288), and its
    // corner 48 less on each axis.
    EXPECT_EQ(QuadAt(list, 3).rect, (PixelRect{318, 240, 96, 96}));
}

TEST_F(RenderDrawList, ColoursAndFlipsAreCarriedThrough) {
    const DrawList list = Renderer::Build(engine, backend.Fonts());

    const QuadCommand& floor = QuadAt(list, 0);
    EXPECT_EQ(floor.color, (Platform::Color{1, 0, 0, 1}));
    EXPECT_TRUE(floor.flipX);
    EXPECT_FALSE(floor.flipY);
    const QuadCommand& door = QuadAt(list, 3);
    EXPECT_EQ(door.color, (Platform::Color{1, 1, 1, 0.5f}));
    EXPECT_FALSE(door.flipX);
    EXPECT_TRUE(door.flipY);
}

TEST_F(RenderDrawList, DrawablesHearTheMainCameraScreenAndFonts) {
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    // Differs from the size the fixture started with, so the label sees the new size only if it is
    // read when the list is built.
    backend.SetScreenSize({600, 900});

    const DrawList list = Renderer::Build(engine, backend.Fonts());

    EXPECT_EQ(label.seenCamera, camera);
    EXPECT_EQ(label.seenScreen, (Platform::Vector2{600, 900}));
    EXPECT_EQ(label.seenFonts, &backend.Fonts());
    EXPECT_EQ(list.clearColor, (Platform::Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(RenderDrawList, WithoutACameraOnlyTheCanvasIsDrawn) {
    // Canvas elements are still drawn without a camera, so their Draw must cope with a null one in
    // the context.
    camera->GetObject().SetActive(false);

    const DrawList list = Renderer::Build(engine, backend.Fonts());

    EXPECT_THAT(Shown(list), ElementsAre("hud"));
    EXPECT_EQ(label.seenCamera, nullptr);
    EXPECT_EQ(list.clearColor, Platform::Color::Black());
}

TEST_F(RenderDrawList, RebuildingAKeptListReplacesLastFrame) {
    DrawList list;
    // This form fills a list owned by the caller. If the second build appended instead of
    // replacing, nine names would be shown rather than four.
    Renderer::Build(engine, backend.Fonts(), list);
    engine.FindObject("torch")->SetActive(false);

    Renderer::Build(engine, backend.Fonts(), list);

    EXPECT_THAT(Shown(list), ElementsAre("floor", "chest", "door_up", "hud"));
}

TEST_F(RenderDrawList, AScenesObjectsAreDrawnOnlyOnceItHasLoaded) {
    engine.Scenes().Register(
        "Cellar", std::vector<Platform::SceneManager::BuildStep>{
                      [](Platform::Scene& scene) {
                          auto& barrel =
                              scene.CreateObject("Barrel").AddComponent<Platform::SpriteRenderer>();
                          barrel.sprite = "barrel";
                          barrel.sortingOrder = 9;
                      },
                      [](Platform::Scene&) {},
                  });
    // The empty second build step keeps the load unfinished for one more frame, which leaves a
    // moment when the barrel exists but must not be drawn.
    const auto loading = engine.Scenes().LoadAsync("Cellar");
    engine.Step();
    ASSERT_FALSE(loading->isDone); // the barrel exists but has not woken

    EXPECT_THAT(Shown(Renderer::Build(engine, backend.Fonts())),
                ElementsAre("floor", "chest", "torch", "door_up", "hud"));
    engine.Step();
    // Order 9 puts the barrel after the door's 2, but the canvas layer still comes after it.
    EXPECT_THAT(Shown(Renderer::Build(engine, backend.Fonts())),
                ElementsAre("floor", "chest", "torch", "door_up", "barrel", "hud"));
}

} // namespace
