#pragma once
// The draw list: what one frame shows, as quads and text runs in screen pixels, in drawing order.
// The scene is turned into it each frame (Renderer), and a back-end draws it; tests read it directly.

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/text/FontMetrics.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// Screen pixels, origin top left, y down.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct QuadCommand {
    std::string sprite; // art name ("door_up" is content/art/door_up.svg); empty draws a solid colour
    PixelRect rect;
    float rotationDegrees = 0; // about the rectangle's centre, counter-clockwise on screen
    Color color;
    bool flipX = false;
    bool flipY = false;
    bool operator==(const QuadCommand&) const = default;
};

struct TextCommand {
    std::string text; // one run of one style, UTF-8, no line breaks
    Vector2 position; // top left of the run's line box
    float pixelSize = 16;
    bool bold = false;
    bool italic = false;
    Color color;
    float rotationDegrees = 0;
    FontFamily family = FontFamily::Sans;
    bool operator==(const TextCommand&) const = default;
};

struct DrawCommand {
    std::variant<QuadCommand, TextCommand> shape;
    std::optional<PixelRect> clip; // scroll views clip what they hold
    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    Color clearColor = Color::Black(); // the main camera's background
    bool operator==(const DrawList&) const = default;

    void Add(QuadCommand quad, std::optional<PixelRect> clip = std::nullopt) {
        commands.push_back({std::move(quad), clip});
    }
    void Add(TextCommand text, std::optional<PixelRect> clip = std::nullopt) {
        commands.push_back({std::move(text), clip});
    }
};

} // namespace Platform
