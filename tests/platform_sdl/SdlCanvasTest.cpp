/*
 * Draws hand-made lists on a 320 by 240 off-screen canvas and checks two things: the pixels,
 * through a screenshot, and the caching, through the canvas's counters of rasterised art and text.
 * Draw presents a list and reads the picture back, while DrawFrame goes straight to the canvas to
 * step its caches frame by frame. StartKeepingArtIn replaces the whole back-end, so only what lies
 * in the disk cache survives from one start to the next. The last test checks where that cache's
 * folder is placed.
 */
#include "platform/backend/sdl/SdlCanvas.h"

#include "SdlTestContent.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace {

using Platform::Color;
using Platform::DrawList;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::PixelRect;
using Platform::QuadCommand;
using Platform::SdlBackend;
using Platform::TextCommand;
using SdlTest::Near;
using SdlTest::Picture;

using namespace SdlTest::Colours;
// The clear colour of Scene in bytes: 0.2 of 255 is 51 and 0.4 is 102.
constexpr SDL_Color BACKGROUND{51, 51, 102, 255};

// Left half red, right half blue: shows flips and tints.
constexpr const char* HALVES_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
<rect x="0" y="0" width="10" height="20" fill="#ff0000"/><rect x="10" y="0" width="10" height="20" fill="#0000ff"/>
</svg>)";

QuadCommand Solid(PixelRect rect, Color color, float rotation = 0) {
    return {"", rect, rotation, color, false, false};
}

// A white tint leaves the art's own colours as they are, since tinting multiplies them.
QuadCommand Art(const char* sprite, PixelRect rect, Color color = Color::White(), bool flipX = false) {
    return {sprite, rect, 0, color, flipX, false};
}

TextCommand Label(const char* text, Platform::Vector2 position, float size = 24,
                  Color color = Color::White()) {
    return {text, position, size, false, false, color, 0};
}

class SdlCanvasTest : public SdlTest::TestContent {
protected:
    // The art is written before the back-end exists, so it is there for whatever a test draws
    // first.
    void SetUp() override {
        TestContent::SetUp();
        WriteArt("halves", HALVES_SVG);
        backend = SdlBackend::Offscreen({320, 240}, 1.0 / 60.0);
        ASSERT_NE(backend, nullptr);
    }

    // One list with an example of each feature, laid out so that they can be sampled apart.
    // Commands draw in list order, which is why the half-clear green must follow the red it blends
    // with. The tests below rely on these exact positions.
    DrawList Scene() const {
        DrawList list;
        list.clearColor = {0.2f, 0.2f, 0.4f, 1};
        list.Add(Solid({10, 10, 40, 40}, {1, 0, 0, 1}));
        list.Add(Solid({30, 30, 40, 40}, {0, 1, 0, 0.5f})); // half over the red
        list.Add(Art("halves", {90, 10, 40, 40}));
        list.Add(Art("halves", {140, 10, 40, 40}, Color::White(), true));
        list.Add(Art("halves", {190, 10, 40, 40}, {1, 1, 0, 1})); // yellow keeps red, turns blue black
        list.Add(Art("no_such_art", {240, 10, 40, 40}));
        list.Add(Label("Gloomhall", {10, 70}));
        // The quad is 320 wide but its clip only 160, so the right half of the strip must stay
        // background.
        list.Add(Solid({0, 120, 320, 30}, Color::White()), PixelRect{0, 120, 160, 30});
        // Lying down it would cover x 200 to 280 and y 190 to 196. Turned, it covers x 237 to 243
        // and y 153 to 233.
        list.Add(Solid({200, 190, 80, 6}, Color::White(), 90)); // stands up about its centre (240, 193)
        return list;
    }

    Picture Draw(const DrawList& list, const char* name = "frame.png") {
        backend->PresentList(list);
        return Picture(*backend, Temp() / name);
    }
    // A start of the game as far as art goes: a fresh back-end keeping its art in `cacheFolder` draws
    // one picture.
    Picture StartKeepingArtIn(const std::filesystem::path& cacheFolder, const char* shot) {
        // A new canvas starts with empty memory caches and counters at zero, so pictures from an
        // earlier start can't hide what the disk did.
        backend = SdlBackend::Offscreen({320, 240}, 1.0 / 60.0);
        // Must come before the first draw, or the art would be rasterised without a look at the
        // folder.
        backend->Canvas().KeepArtOnDisk(Platform::RasterCache(cacheFolder));
        DrawList list;
        list.Add(Art("halves", {0, 0, 40, 40}));
        return Draw(list, shot);
    }
    // One frame straight onto the canvas, for what the caches keep between frames.
    void DrawFrame(const DrawList& list) { backend->Canvas().Draw(list, 1); }

    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlCanvasTest, DrawsQuadsArtAndTextWhereTheListPutsThem) {
    LogCapture log;
    const Picture picture = Draw(Scene());
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(picture.Width(), 320);
    ASSERT_EQ(picture.Height(), 240);
    // Blended colours are half of each layer: over red, (0 + 255) / 2 gives 128 in red and in
    // green; over the background, (51 / 2, (255 + 51) / 2, 102 / 2) gives (26, 153, 51).
    const struct {
        const char* what;
        int x, y;
        SDL_Color color;
    } expectations[] = {
        {"background", 300, 230, BACKGROUND},
        {"solid red", 15, 15, RED},
        {"green blended half over red", 45, 45, {128, 128, 0, 255}},
        {"green blended half over the background", 65, 65, {26, 153, 51, 255}},
        {"art's left half", 95, 30, RED},
        {"art's right half", 125, 30, BLUE},
        {"flipped art's left half", 145, 30, BLUE},
        {"flipped art's right half", 175, 30, RED},
        {"tinted art keeps red", 195, 30, RED},
        {"tinted art turns blue black", 225, 30, BLACK},
        {"placeholder's first cell", 245, 15, MAGENTA},
        {"placeholder's second cell", 255, 15, BLACK},
        {"inside the clip", 80, 135, WHITE},
        {"outside the clip", 240, 135, BACKGROUND},
        {"rotated quad above its centre", 240, 160, WHITE},
        {"where the quad lay before turning", 210, 193, BACKGROUND},
    };
    for (const auto& expected : expectations) {
        EXPECT_TRUE(Near(picture.At(expected.x, expected.y), expected.color)) << expected.what;
    }
    // The one error is for no_such_art; the rest of the scene must draw without any.
    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
}

TEST_F(SdlCanvasTest, TextLeavesLightInkInItsLineOnly) {
    // Holds the error about the scene's missing art, which is not what this test is about.
    const LogCapture quiet;
    const Picture picture = Draw(Scene());
    ASSERT_TRUE(picture.Loaded());
    int inkInLine = 0;
    int inkBelow = 0;
    // The art above ends at y 50 and the white strip starts at 120, so in these rows only text can
    // be this light.
    for (int y = 60; y < 118; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Asking for both red and blue leaves out the green quad, which reaches down to y 70.
            const bool lit = picture.At(x, y).r > 200 && picture.At(x, y).b > 200;
            (y < 100 ? inkInLine : inkBelow) += lit ? 1 : 0;
        }
    }
    // A loose bound, so small differences in how glyphs are smoothed don't matter.
    EXPECT_GT(inkInLine, 100);
    EXPECT_EQ(inkBelow, 0);
}

TEST_F(SdlCanvasTest, MissingOrBrokenArtIsReportedOnceAndShowsThePlaceholder) {
    ASSERT_TRUE(Platform::Files::WriteAtomic(Root() / "art" / "broken.svg", "this is not an svg"));
    // This one is sound art, so it must be refused for its name, which leads out of the art
    // folder.
    WriteArt("../outside", HALVES_SVG);
    // Neither a folder nor a pipe is a picture; SDL would open both as if they were files.
    ASSERT_TRUE(Platform::Files::CreateDirectories(Root() / "art" / "folder.svg"));
    // Opening a pipe to read waits for a writer, and none ever comes here, so a canvas that tried
    // would hang the test.
    ASSERT_EQ(mkfifo((Root() / "art" / "pipe.svg").c_str(), 0600), 0);
    // Valid SVG, but with neither a width nor a height to scale from.
    WriteArt("sizeless", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)");
    for (const char* name : {"no_such_art", "broken", "../outside", "folder", "pipe", "sizeless"}) {
        SCOPED_TRACE(name);
        // Made anew for each name, so that one name's error isn't counted for the next.
        LogCapture log;
        DrawList list;
        list.Add(Art(name, {0, 0, 40, 40}));
        list.Add(Art(name, {100, 0, 80, 80})); // another size is the same missing art
        // Five frames and a screenshot, each asking for the art at two sizes, may log only one
        // error between them.
        for (int frame = 0; frame < 5; ++frame) {
            DrawFrame(list);
        }
        const Picture picture = Draw(list, "missing.png");
        ASSERT_TRUE(picture.Loaded());
        EXPECT_TRUE(Near(picture.At(5, 5), MAGENTA));
        EXPECT_TRUE(Near(picture.At(15, 5), BLACK));
        // Stops the test here if nothing was logged, so that reading the first line below is
        // valid.
        ASSERT_EQ(log.CountOf(LogLevel::Error), 1u);
        EXPECT_NE(log.Lines()[0].text.find(name), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(SdlCanvasTest, ArtIsRasterisedOncePerSize) {
    DrawList list;
    list.Add(Art("halves", {0, 0, 40, 40}));
    list.Add(Art("halves", {50, 0, 40, 40}, {1, 0, 0, 1}, true)); // tint and flip need no new picture
    for (int frame = 0; frame < 3; ++frame) {
        DrawFrame(list);
    }
    // Three frames of two quads are six draws from one picture.
    EXPECT_EQ(backend->Canvas().SpriteRasterisations(), 1u);
    list.Add(Art("halves", {100, 0, 80, 80}));
    DrawFrame(list);
    // The new size adds one picture, and the 40-pixel one is kept: making it again would count 3.
    EXPECT_EQ(backend->Canvas().SpriteRasterisations(), 2u);
}

TEST_F(SdlCanvasTest, ArtOffScreenIsNotRasterised) {
    DrawList list;
    // Ends at x -60, left of the screen; the next one starts at 400, right of its 320 pixels.
    list.Add(Art("halves", {-100, 50, 40, 40}));
    list.Add(Art("halves", {400, 50, 40, 40}));
    DrawFrame(list);
    EXPECT_EQ(backend->Canvas().SpriteRasterisations(), 0u);
}

TEST_F(SdlCanvasTest, UnchangedTextIsRasterisedOnce) {
    DrawList list;
    list.Add(Label("Score 10", {10, 10}));
    for (int frame = 0; frame < 10; ++frame) {
        // Over the ten frames y goes from 10 to 19 and the alpha from 0.1 to 1, so neither may be
        // part of what identifies a cached text.
        list.commands[0].shape =
            Label("Score 10", {10, float(10 + frame)}, 24, {1, 1, 1, 0.1f * float(frame + 1)});
        DrawFrame(list); // moving and fading: still the same picture
    }
    EXPECT_EQ(backend->Canvas().TextRasterisations(), 1u);
    list.commands[0].shape = Label("Score 11", {10, 10});
    DrawFrame(list);
    list.commands[0].shape = Label("Score 11", {10, 10}, 32);
    DrawFrame(list);
    // One picture for the first text, one for the new wording and one for the new size.
    EXPECT_EQ(backend->Canvas().TextRasterisations(), 3u);
}

TEST_F(SdlCanvasTest, TextUnusedForAWhileIsDroppedAndDrawnAgainWhenItReturns) {
    DrawList label;
    label.Add(Label("Level 1", {10, 10}));
    DrawFrame(label);
    // The loop includes its limit, so the text sits idle for one frame more than is allowed.
    for (std::uint64_t frame = 0; frame <= Platform::TextCache::MAX_IDLE_FRAMES; ++frame) {
        // An empty list still counts as a frame, and that is what ages the cache.
        DrawFrame({});
    }
    EXPECT_EQ(backend->Canvas().CachedTextRuns(), 0u);
    DrawFrame(label);
    EXPECT_EQ(backend->Canvas().TextRasterisations(), 2u);
}

TEST_F(SdlCanvasTest, TextShownEveryFrameStaysCached) {
    DrawList label;
    label.Add(Label("Level 1", {10, 10}));
    // Twice the idle limit: if age were counted from when the text was made and not from when it
    // was last drawn, it would be dropped on the way and rasterised again.
    for (std::uint64_t frame = 0; frame <= 2 * Platform::TextCache::MAX_IDLE_FRAMES; ++frame) {
        DrawFrame(label);
    }
    EXPECT_EQ(backend->Canvas().TextRasterisations(), 1u);
}

} // namespace

namespace {

// A second start finds the pixels the first one rasterised, draws them the same, and edited art is
// rasterised afresh rather than shown stale.
TEST_F(SdlCanvasTest, ArtKeptOnDiskIsLoadedOnTheNextStartUntilItsSvgChanges) {
    const std::filesystem::path cacheFolder = Temp() / "cache";
    const auto start = [&](const char* shot) { return StartKeepingArtIn(cacheFolder, shot); };

    const Picture first = start("first.png");
    // The counter belongs to the canvas of the latest start, so 1 here and 0 below are separate
    // counts, not a running total.
    EXPECT_EQ(backend->Canvas().SpriteRasterisations(), 1u);
    const Picture second = start("second.png");
    EXPECT_EQ(backend->Canvas().SpriteRasterisations(), 0u) << "the second start rasterised again";
    ASSERT_TRUE(first.Loaded() && second.Loaded());
    // In a 40-pixel picture x 5 lies in the left half and x 35 in the right.
    for (const auto& [x, y, colour] : {std::tuple{5, 20, RED}, std::tuple{35, 20, BLUE}}) {
        EXPECT_TRUE(Near(first.At(x, y), colour));
        EXPECT_TRUE(Near(second.At(x, y), colour));
    }

    // The new colour is as long as the old one, so the file keeps its size and a check of the size
    // alone would take it for unchanged.
    WriteArt("halves", std::string(HALVES_SVG).replace(std::string(HALVES_SVG).find("#ff0000"), 7, "#ffffff"));
    const Picture edited = start("edited.png");
    EXPECT_EQ(backend->Canvas().SpriteRasterisations(), 1u);
    ASSERT_TRUE(edited.Loaded());
    EXPECT_TRUE(Near(edited.At(5, 20), WHITE)) << "the old pixels were shown for edited art";
}

// A cache file is outside input: cut short, foreign, or with a header that lies about its size, it is
// never trusted (nor allocated for) and the art is rasterised again and drawn right.
TEST_F(SdlCanvasTest, DamagedArtOnDiskIsRasterisedAgain) {
    struct Case {
        const char* why;
        // Takes the bytes of a good cache file and returns the ones to put in its place.
        std::function<std::string(const std::string&)> damage;
    };
    // Makes a damage that overwrites the width at byte 4 and the height at byte 8, behind the four
    // bytes that mark the format, and leaves the pixels alone. The sides are captured by value
    // because the inner function outlives this call.
    const auto withSides = [](std::uint32_t width, std::uint32_t height) {
        return [width, height](const std::string& kept) {
            std::string damaged = kept;
            std::memcpy(damaged.data() + 4, &width, sizeof width);
            std::memcpy(damaged.data() + 8, &height, sizeof height);
            return damaged;
        };
    };
    // The good file holds 40 by 40 pixels. A height of 41 claims one row more than is there. In
    // the last case 0x40000000 times 40 is ten times 2 to the 32nd, which is 0 in 32 bits, so a
    // size worked out that narrowly would look small.
    const Case cases[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut inside the header", [](const std::string& kept) { return kept.substr(0, 6); }},
        {"cut inside the pixels", [](const std::string& kept) { return kept.substr(0, kept.size() - 1); }},
        {"a byte too many", [](const std::string& kept) { return kept + '\0'; }},
        {"foreign", [](const std::string& kept) { return "PNG!" + kept.substr(4); }},
        {"no width", withSides(0, 40)},
        {"sides swapped for more than the file holds", withSides(40, 41)},
        {"a header asking for gigabytes", withSides(0xFFFFFFFFu, 0xFFFFFFFFu)},
        {"sides whose product wraps round", withSides(0x40000000u, 40)},
    };
    const std::filesystem::path cacheFolder = Temp() / "cache";
    const auto start = [&](const char* shot) { return StartKeepingArtIn(cacheFolder, shot); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case begins with no cache, so the start below writes a good file and it is the only
        // one in the folder.
        std::filesystem::remove_all(cacheFolder);
        start("first.png");
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(cacheFolder), {}), 1);
        // Relies on the count just checked: the first entry is the only one.
        const std::filesystem::path kept = std::filesystem::directory_iterator(cacheFolder)->path();
        const std::optional<std::string> pixels = Platform::Files::ReadText(kept);
        ASSERT_TRUE(pixels);
        // Written back under the same name, so the next start finds the damaged file where it
        // looks for the good one.
        ASSERT_TRUE(Platform::Files::WriteAtomic(kept, c.damage(*pixels)));
        const Picture again = start("again.png");
        // On a fresh canvas a count of 1 means the file was turned down; 0 would mean that its
        // pixels were used.
        EXPECT_EQ(backend->Canvas().SpriteRasterisations(), 1u) << "damaged pixels were taken";
        ASSERT_TRUE(again.Loaded());
        EXPECT_TRUE(Near(again.At(5, 20), RED));
        EXPECT_TRUE(Near(again.At(35, 20), BLUE));
    }
}

TEST(RasterCacheFolder, FollowsTheUsersCacheHome) {
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    // Copied now, because the setenv below may invalidate the pointer. Whether the variable
    // existed is still known from the pointer being null or not.
    const std::string saved = savedXdg ? savedXdg : "";
    setenv("XDG_CACHE_HOME", "/tmp/cache-home", 1);
    EXPECT_EQ(Platform::RasterCache::UserFolder(), std::filesystem::path("/tmp/cache-home/gloomhall/art"));
    unsetenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Without the variable the folder lies under the home directory, and without a home the path
    // is empty.
    EXPECT_EQ(Platform::RasterCache::UserFolder(),
              home ? std::filesystem::path(home) / ".cache/gloomhall/art" : std::filesystem::path());
    // If the variable was absent at the start, it is already unset and stays so. The checks above
    // don't stop the test when they fail, so this is reached either way.
    if (savedXdg) {
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    }
}

} // namespace
