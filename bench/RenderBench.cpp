// Building a frame's draw list at the size of a busy screen: 2,000 sprites in 20 rooms and 200 lines of
// interface text. Budget (release build): under 2 ms for collecting, sorting and drawing them all.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int ROOMS = 20;
constexpr int SPRITES_PER_ROOM = 100;
constexpr int LABELS = 200;

// Stands in for an interface label: one run of text a frame, at a fixed place.
class StaticText : public Platform::Component, public Platform::IDrawable {
public:
    explicit StaticText(int line) : line(line) {}

    Platform::DrawLayer Layer() const override { return Platform::DrawLayer::Canvas; }
    void Draw(Platform::DrawContext& context) const override {
        Platform::TextCommand text;
        text.text = "Gold found in the cellar";
        text.position = {16, 16 + 20.0f * static_cast<float>(line)};
        context.list->Add(std::move(text));
    }

private:
    int line;
};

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
            sprite.sprite = s % 7 == 0 ? "door_up" : "floor";
            sprite.sortingOrder = s % 4; // floors, props, characters and effects interleave in the hierarchy
        }
    }
    Platform::Object& canvas = Platform::CreateObject("Canvas");
    for (int i = 0; i < LABELS; ++i) {
        Platform::CreateObject("Label", &canvas).AddComponent<StaticText>(i);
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

} // namespace
