// World text: one line centred on its object, sized in world units and scaled with it, drawn among
// the world's sprites by sorting order; no text draws nothing.

#include "platform/render/TextRenderer.h"

#include "RenderScene.h"
#include "platform/render/Renderer.h"
#include "platform/text/ApproximateFontMetrics.h"

#include <gtest/gtest.h>
#include <variant>
#include <vector>

namespace {

using namespace RenderTest;
using Platform::TextCommand;

class WorldText : public RenderScene {
protected:
    // Each call makes its own object, so one test can hold several texts. The renderer comes back
    // by reference because the tests go on to change its sorting order or its object's scale
    // before building the commands.
    Platform::TextRenderer& AddText(const char* text, Platform::Vector3 position, float size) {
        Platform::Object& object = Platform::CreateObject("Hint");
        object.transform.localPosition = position;
        auto& renderer = object.AddComponent<Platform::TextRenderer>();
        renderer.text = text;
        renderer.size = size;
        return renderer;
    }
    // Builds the command list afresh on each call, so a test can add objects between two calls and
    // see the difference.
    std::vector<Platform::DrawCommand> Drawn() { return Platform::Renderer::Build(engine, fonts).commands; }

    Platform::ApproximateFontMetrics fonts;
};

TEST_F(WorldText, IsCentredOnItsObjectAtItsWorldSize) {
    Platform::TextRenderer& text = AddText("abcd", {1, -1, 0}, 0.5f);
    text.GetObject().transform.localScale = {2, 2, 1};

    const auto commands = Drawn();

    ASSERT_EQ(commands.size(), 1u);
    const auto* run = std::get_if<TextCommand>(&commands[0].shape);
    ASSERT_NE(run, nullptr);
    // Half a unit, doubled, at 96 pixels a unit; (1, -1) is pixel (366, 576).
    const float pixelSize = 96;
    EXPECT_FLOAT_EQ(run->pixelSize, pixelSize);
    // The expected width comes from the same metrics object that Build receives, so the test holds
    // whatever widths it gives. The run's position is its top left corner, hence half the width
    // and half the line height are taken off the centre.
    const float width = fonts.Width("abcd", {pixelSize, false, false});
    EXPECT_FLOAT_EQ(run->position.x, 366 - width / 2);
    EXPECT_FLOAT_EQ(run->position.y, 576 - fonts.LineHeight({pixelSize, false, false}) / 2);
    EXPECT_EQ(run->text, "abcd");
}

TEST_F(WorldText, IsSortedAmongTheSpritesAndDrawsNothingWithoutText) {
    AddSprite("floor", {0, 0}, 5);
    AddText("", {0, 0}, 0.5f);
    // The one command is the floor sprite: an empty text adds no command at all, not an empty run.
    EXPECT_EQ(Drawn().size(), 1u);

    AddText("hint", {0, 0}, 0.5f).sortingOrder = 6;
    AddSprite("wall", {0, 0}, 7);
    const auto commands = Drawn();
    ASSERT_EQ(commands.size(), 3u);
    // Index 1 lies between the floor at order 5 and the wall at order 7.
    EXPECT_TRUE(std::holds_alternative<TextCommand>(commands[1].shape));
}

} // namespace
