#pragma once
// ClutterObject: a purely decorative object a fresh level scatters over its rooms (bones, barrels,
// webs). Its id, unique among the clutter templates, is what a saved level remembers of it.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Math.h"

#include <array>
#include <string>
#include <string_view>

namespace Platform {
class Templates;
} // namespace Platform

class ClutterObject : public Vog::Managers::ComponentWrapper {
public:
    // The clutter templates the game knows; content lists which of them a level draws from and tunes
    // their art.
    static constexpr std::array<std::string_view, 4> TEMPLATES{"Clutter.Bones", "Clutter.Barrel",
                                                               "Clutter.Cobweb", "Clutter.Crate"};

    std::string id;

    static void RegisterTemplates(Platform::Templates& templates);
    // The id a copy of the template carries: its tuning's "id", else the template's name.
    static std::string IdOfTemplate(const Platform::Templates& templates, std::string_view templateName);
};

// What a saved level keeps of one decorated room.
struct ClutterPositionData {
    std::string id;
    Platform::Vector2 pos;

    bool operator==(const ClutterPositionData&) const = default;
};
