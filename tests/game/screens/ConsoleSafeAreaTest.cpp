// The developer console over the real game, on a portrait phone, a tall phone with a notch and a system
// bar, and a phone turned sideways with its notch at the left: everything the console draws (its panel,
// hint bar, log lines, input line and buttons) lies inside the display's safe area, and no line of its
// text is drawn over another.

#include "framework/gui/ConsoleGuiElement.h"
#include "game/screens/PopupsFixture.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using Platform::PixelRect;
using Platform::Vector2;

// Screen pixels a drawn edge may stray by float rounding.
constexpr float PIXEL = 0.5f;

struct ConsoleScreen {
    const char* name;
    Vector2 size;
    Platform::Backend::Insets safeArea;
    // Where nothing covers the display, in screen pixels from its top left.
    PixelRect safe;
};

void PrintTo(const ConsoleScreen& screen, std::ostream* out) {
    *out << screen.name;
}

std::optional<PixelRect> Intersection(const PixelRect& a, const PixelRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return PixelRect{left, top, right - left, bottom - top};
}

class ConsoleSafeArea : public PopupsTest::PopupsFixture,
                        public ::testing::WithParamInterface<ConsoleScreen> {
protected:
    ConsoleSafeArea() : PopupsFixture(GetParam().size, GetParam().safeArea) {}

    // The console with a full log, a typed line and its hint bar faded in.
    Vog::Gui::ConsoleGuiElement& OpenConsoleWithAFullLog() {
        Gui().ToggleConsole(true);
        Vog::Gui::ConsoleGuiElement& console = *Gui().ConsoleGui();
        for (int line = 0; line < 20; ++line) {
            console.MessageLog("line " + std::to_string(line), true);
        }
        console.MessageLog(
            "a logged line long enough to be wrapped onto the rows below it, at least twice over", true);
        console.SetInputText("snapshot-save a-name-long-enough-to-fill-the-input-line");
        Frames(PopupsTest::SETTLE);
        return console;
    }

    // What the renderer draws of a command, cut by the scroll view that holds it; none when nothing shows.
    std::optional<PixelRect> DrawnArea(const Platform::DrawCommand& command) const {
        PixelRect area;
        if (const auto* quad = std::get_if<Platform::QuadCommand>(&command.shape)) {
            area = quad->rect;
        } else {
            const auto& text = std::get<Platform::TextCommand>(command.shape);
            const Platform::TextStyle style{text.pixelSize, text.bold, text.italic, text.family};
            area = {text.position.x, text.position.y, backend.Fonts().Width(text.text, style),
                    backend.Fonts().LineHeight(style)};
        }
        return command.clip ? Intersection(area, *command.clip) : std::optional<PixelRect>(area);
    }

    // The console lies over everything else: what is drawn from its panel on is the console's.
    std::vector<Platform::DrawCommand> ConsoleCommands() {
        const Platform::DrawList frame = Platform::Renderer::Build(engine, backend.Fonts());
        const auto panel =
            std::find_if(frame.commands.begin(), frame.commands.end(), [](const auto& command) {
                const auto* quad = std::get_if<Platform::QuadCommand>(&command.shape);
                return quad && quad->sprite == "console_panel";
            });
        return {panel, frame.commands.end()};
    }

    static std::string Describe(const Platform::DrawCommand& command) {
        if (const auto* quad = std::get_if<Platform::QuadCommand>(&command.shape)) {
            return "quad " + (quad->sprite.empty() ? std::string("(colour)") : quad->sprite);
        }
        return "text \"" + std::get<Platform::TextCommand>(command.shape).text + "\"";
    }
};

TEST_P(ConsoleSafeArea, EverythingTheConsoleDrawsLiesInsideTheSafeArea) {
    StartLevel(PopupsTest::TUTORIAL);
    OpenConsoleWithAFullLog();
    const std::vector<Platform::DrawCommand> drawn = ConsoleCommands();
    std::vector<std::string> texts;
    for (const Platform::DrawCommand& command : drawn) {
        if (const auto* text = std::get_if<Platform::TextCommand>(&command.shape)) {
            texts.push_back(text->text);
        }
    }
    // The hint bar along the top, the log and the input line are all on screen to be checked.
    for (const char* hint : {"Enter: run", "↑ ↓: history", "`: close · swipe up"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), hint), texts.end()) << hint;
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "line 19"), texts.end());
    // A typed line too long for its row shows its end, where the caret is.
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& text) { return text.ends_with("fill-the-input-line_"); }),
              texts.end());

    const PixelRect& safe = GetParam().safe;
    for (const Platform::DrawCommand& command : drawn) {
        const std::optional<PixelRect> area = DrawnArea(command);
        if (!area) {
            continue;
        }
        SCOPED_TRACE(Describe(command));
        EXPECT_GE(area->x, safe.x - PIXEL) << "left";
        EXPECT_GE(area->y, safe.y - PIXEL) << "top";
        EXPECT_LE(area->x + area->width, safe.x + safe.width + PIXEL) << "right";
        EXPECT_LE(area->y + area->height, safe.y + safe.height + PIXEL) << "bottom";
    }
}

// However long the logged lines and however they wrap, no line of text is drawn over another.
TEST_P(ConsoleSafeArea, NoTwoLinesOfTextOverlap) {
    OpenConsoleWithAFullLog();
    std::vector<std::pair<std::string, PixelRect>> lines;
    for (const Platform::DrawCommand& command : ConsoleCommands()) {
        const auto* text = std::get_if<Platform::TextCommand>(&command.shape);
        if (const std::optional<PixelRect> area = DrawnArea(command); text && area) {
            lines.emplace_back(text->text, *area);
        }
    }
    ASSERT_GE(lines.size(), 10u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const std::optional<PixelRect> both = Intersection(lines[i].second, lines[j].second);
            EXPECT_FALSE(both && both->height > PIXEL) << lines[i].first << " / " << lines[j].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ConsoleSafeArea,
    ::testing::Values(
        ConsoleScreen{"Phone", {540, 960}, {}, {0, 0, 540, 960}},
        ConsoleScreen{"TallPhoneWithNotch", {1080, 2340}, {0, 90, 0, 60}, {0, 90, 1080, 2190}},
        ConsoleScreen{"SidewaysWithTheNotchAtTheLeft", {2340, 1080}, {90, 0, 60, 0}, {90, 0, 2190, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
