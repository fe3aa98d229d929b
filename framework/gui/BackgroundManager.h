#pragma once
// BackgroundManager: the backdrops behind every screen. Its node holds one child per background,
// named as screens name them in `screenBackground`; exactly the active one shows ("Default" at first,
// none for an empty name), so a screen change swaps the backdrop instead of stacking them. The GUI
// manager keeps the one its layouts bring.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Ref.h"

#include <map>
#include <string>
#include <string_view>

namespace Vog::Gui {

class BackgroundManager : public Managers::ComponentWrapper {
public:
    static constexpr std::string_view DEFAULT_BACKGROUND = "Default";

    void ActivateBackground(const std::string& name);
    // None for an empty name or one no child has.
    Platform::Object* GetBackgroundObject(const std::string& name);
    // Shows every background and forgets them; the next use collects the children again.
    void Reset();
    const std::string& ActiveBackground() const { return activeBackground; }

private:
    void CollectIfNeeded();
    void Show(const std::string& name, bool visible);

    std::map<std::string, Platform::Ref<Platform::Object>, std::less<>> backgrounds;
    std::string activeBackground{DEFAULT_BACKGROUND};
    bool collected = false;
};

} // namespace Vog::Gui
