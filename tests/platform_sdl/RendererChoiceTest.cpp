#include "platform/backend/sdl/RendererChoice.h"

#include "platform/services/Files.h"
#include "platform/services/TempDataDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::GraphicsFacts;
using Platform::WindowRenderer;

// Software only where OpenGL could only run on the processor: desktop Linux with no graphics device,
// or with the GL library told to draw on the processor; a driver the player names always wins, and no
// other system is second-guessed.
TEST(RendererChoice, DrawsInSoftwareOnlyWhereOpenGlWouldRunOnTheProcessor) {
    struct Case {
        const char* why;
        GraphicsFacts facts;
        WindowRenderer expected;
    };
    const Case cases[] = {
        {"Linux with a GPU", {"Linux", false, false, true}, WindowRenderer::Accelerated},
        {"Linux without one", {"Linux", false, false, false}, WindowRenderer::Software},
        {"Linux with a GPU, GL told to use the processor",
         {"Linux", false, true, true},
         WindowRenderer::Software},
        {"a named driver on Linux without a GPU", {"Linux", true, false, false}, WindowRenderer::Accelerated},
        {"a named driver with GL told to use the processor",
         {"Linux", true, true, true},
         WindowRenderer::Accelerated},
        {"a phone, whose device nodes are not ours to read",
         {"Android", false, false, false},
         WindowRenderer::Accelerated},
        {"Windows", {"Windows", false, false, false}, WindowRenderer::Accelerated},
        {"a Mac", {"Mac OS X", false, true, false}, WindowRenderer::Accelerated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Platform::ChooseWindowRenderer(c.facts), c.expected);
    }
}

// A device folder laid out as /dev is: the nodes a GPU driver draws through, and those that are not.
TEST(RendererChoice, FindsAGraphicsDeviceByItsRenderNodeOrNvidiasControlNode) {
    struct Case {
        const char* why;
        std::vector<std::string> nodes;
        bool found;
    };
    const Case cases[] = {
        {"an open driver's render node", {"dri/card0", "dri/renderD128"}, true},
        {"a second GPU's render node only", {"dri/renderD129"}, true},
        {"NVIDIA's own driver", {"nvidiactl", "nvidia0"}, true},
        {"a display-only framebuffer", {"dri/card0", "fb0"}, false},
        {"a folder of links by path, no nodes", {"dri/by-path/pci-card"}, false},
        {"no dri folder at all", {"null", "tty0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ServicesTest::TempDirectory dev;
        for (const std::string& node : c.nodes) {
            const std::filesystem::path file = dev.Path() / node;
            ASSERT_TRUE(Platform::Files::CreateDirectories(file.parent_path()));
            ASSERT_TRUE(Platform::Files::WriteAtomic(file, ""));
        }
        EXPECT_EQ(Platform::HasGraphicsDevice(dev.Path()), c.found);
    }
}

TEST(RendererChoice, ReadsTheSoftwareGlSwitchAsTheGlLibraryDoes) {
    struct Case {
        const char* value;
        bool asks;
    };
    const Case cases[] = {{nullptr, false}, {"", false},    {"0", false},   {"false", false}, {"no", false},
                          {"1", true},      {"true", true}, {"TRUE", true}, {"yes", true},    {"Y", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        EXPECT_EQ(Platform::AsksForSoftwareGl(c.value), c.asks);
    }
}

// SDL's software renderer reports vsync and presents at once: a window it draws must be paced by the
// game, or it draws hundreds of frames a second.
TEST(RendererChoice, TrustsVsyncOnlyFromARendererThatWaitsForTheDisplay) {
    struct Case {
        const char* why;
        Uint32 flags;
        bool paced;
    };
    const Case cases[] = {
        {"a GPU renderer with vsync", SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, true},
        {"a GPU renderer without", SDL_RENDERER_ACCELERATED, false},
        {"the software renderer, vsync reported",
         SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE, false},
        {"the software renderer, none reported", SDL_RENDERER_SOFTWARE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Platform::PresentsAtTheDisplaysPace(c.flags), c.paced);
    }
}

} // namespace
