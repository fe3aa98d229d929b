#pragma once
// StarElement: one star slot of a level's result, showing exactly one of its two looks.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Ref.h"

namespace Platform {
class Object;
}

class StarElement : public Vog::Managers::ComponentWrapper {
public:
    static constexpr std::string_view GUI_NAME = "StarElement";

    Platform::Ref<Platform::Object> starFilled;
    Platform::Ref<Platform::Object> starStroked;

    void DisplayFilled() { Show(true); }
    void DisplayStroked() { Show(false); }
    bool IsFilled() const;

private:
    void Show(bool filled);
};
