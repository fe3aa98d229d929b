// Building a frame's draw list at the size of a busy screen: 2,000 sprites in 20 rooms and 200 lines of
// interface text. Budget (release build): under 2 ms for collecting, sorting and drawing them all.
// Labels are unchanged from frame to frame, so their layout and their rasterised text are reused.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int ROOMS = 20;
constexpr int SPRITES_PER_ROOM = 100;
constexpr int LABELS = 200;

void BuildScene() {
    Platform::Object& camera = Platform::CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Platform::Camera>();
    for (int r = 0; r < ROOMS; ++r) {
        Platform::Object& room = Platform::CreateObject("Room_" + std::to_string(r));
        room.transform.localPosition = {static_cast<float>(r % 5) * 4, static_cast<float>(r / 5) * 4};
        for (int s = 0; s < SPRITES_PER_ROOM; ++s) {
            Platform::Object& tile = Platform::CreateObject("Tile", &room);
            tile.transform.localPosition = {static_cast<float>(s % 10) * 0.4f,
                                            static_cast<float>(s / 10) * 0.4f};
            auto& sprite = tile.AddComponent<Platform::SpriteRenderer>();
            sprite.sprite = s % 7 == 0 ? "door" : "floor";
            sprite.sortingOrder = s % 4; // floors, props, characters and effects interleave in the hierarchy
        }
    }
    Platform::Object& canvas = Platform::CreateObject("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    for (int i = 0; i < LABELS; ++i) {
        Platform::Object& line = Platform::CreateObject("Label", &canvas);
        auto& rect = Platform::RectTransform::Of(line);
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.pivot = {0, 1};
        rect.anchoredPosition = {16, -16 - 4.0f * static_cast<float>(i)};
        rect.sizeDelta = {400, 24};
        auto& label = line.AddComponent<Platform::Label>();
        label.text = "Gold found in the <b>cellar</b>";
        label.fontSize = 18;
    }
}

void BuildDrawList(benchmark::State& state) {
    Platform::HeadlessBackend backend;
    Platform::Engine engine(&backend);
    BuildScene();
    engine.Step();
    Platform::DrawList list;
    for (auto _ : state) {
        Platform::Renderer::Build(engine, backend.Fonts(), list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.commands.size()));
}
BENCHMARK(BuildDrawList)->Unit(benchmark::kMicrosecond);

// The same frame built and drawn by the off-screen software renderer, as screenshots are.
void BuildAndDrawOffscreen(benchmark::State& state) {
    Platform::Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR);
    auto backend = Platform::SdlBackend::Offscreen(Platform::SdlBackend::PORTRAIT_SIZE, 1.0 / 60.0);
    Platform::Engine engine(backend.get());
    BuildScene();
    engine.Step();
    Platform::DrawList list;
    for (auto _ : state) {
        Platform::Renderer::Build(engine, backend->Fonts(), list);
        backend->Canvas().Draw(list, backend->DisplayScale());
    }
}
BENCHMARK(BuildAndDrawOffscreen)->Unit(benchmark::kMillisecond);

} // namespace
