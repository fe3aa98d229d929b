#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Platform {
namespace {

struct Queued {
    const IDrawable* drawable;
    DrawLayer layer;
    int order;
    std::uint32_t visit; // hierarchy order, the last tie-break
};

bool DrawsBefore(const Queued& a, const Queued& b) {
    if (a.layer != b.layer) {
        return a.layer < b.layer;
    }
    if (a.order != b.order) {
        return a.order < b.order;
    }
    return a.visit < b.visit;
}

std::vector<Queued> CollectDrawables(const Engine& engine, std::size_t expected) {
    std::vector<Queued> queued;
    queued.reserve(expected);
    engine.VisitObjects(false, [&queued](const Object& object) {
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) {
                continue;
            }
            if (const auto* drawable = dynamic_cast<const IDrawable*>(component.get())) {
                queued.push_back({drawable, drawable->Layer(), drawable->SortingOrder(),
                                  static_cast<std::uint32_t>(queued.size())});
            }
        }
        return true;
    });
    return queued;
}

} // namespace

DrawList Renderer::Build(Engine& engine, const IFontMetrics& fonts) {
    DrawList list;
    Build(engine, fonts, list);
    return list;
}

void Renderer::Build(Engine& engine, const IFontMetrics& fonts, DrawList& list) {
    // Last frame's count is a good guess at this frame's, so the queue is sized once.
    std::vector<Queued> queued = CollectDrawables(engine, list.commands.size());
    // The visit index makes every key distinct, so a plain sort is stable in effect.
    std::sort(queued.begin(), queued.end(), DrawsBefore);

    const Camera* camera = Camera::Main();
    list.commands.clear();
    list.clearColor = camera ? camera->backgroundColor : DrawList{}.clearColor;
    DrawContext context{camera, engine.ScreenSize(), &fonts, &list};
    for (const Queued& entry : queued) {
        entry.drawable->Draw(context);
    }
}

} // namespace Platform
