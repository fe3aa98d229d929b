/*
 * Hands the events queued on a back-end to the engine in the order they arrived, matching each
 * kind of event to one engine call. Decoding a picture is refused here, with a reason, unless a
 * back-end overrides it.
 */
#include "platform/backend/Backend.h"

#include "platform/core/Engine.h"

namespace Platform {

void Backend::DeliverQueued(Engine& engine) {
    // The member is emptied before the loop, so an event queued by a handler waits for the next
    // call instead of growing the vector being walked.
    const std::vector<BackendEvent> events = std::exchange(queued, {});
    for (const BackendEvent& event : events) {
        std::visit(
            [&engine](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, RawInputEvent>) {
                    engine.GetInput().Queue(e);
                } else if constexpr (std::is_same_v<E, AppPauseEvent>) {
                    engine.NotifyPause(e.paused);
                } else if constexpr (std::is_same_v<E, AppFocusEvent>) {
                    engine.NotifyFocus(e.focused);
                } else if constexpr (std::is_same_v<E, AppResizeEvent>) {
                    engine.NotifyScreenResized(e.size);
                } else {
                    // AppQuitRequest is the one alternative left; a new one added to BackendEvent
                    // would land here too.
                    engine.RequestQuit();
                }
            },
            event);
    }
}

std::optional<PixelImage> Backend::DecodeImage(const std::vector<unsigned char>&, int,
                                               std::string& error) const {
    error = "this back-end decodes no pictures";
    return std::nullopt;
}

} // namespace Platform
