/*
 * Keeps two maps from key to action, ordinary binds and test binds, and runs the actions of keys
 * that went down this frame. PrepareBinds makes sure both maps exist and adds the console key to
 * the test one. A second action on a test key joins the first, while a second ordinary one
 * replaces it.
 */
#include "framework/input/DefaultBinds.h"

#include "framework/gui/GuiManager.h"

#include <vector>

namespace Vog::Input {

void DefaultBinds::PrepareBinds() {
    if (!testBinds || !binds) {
        // ReloadBinds creates both maps afresh and calls back here, so the second pass reaches the
        // bind below; binds added earlier are dropped.
        ReloadBinds();
        return;
    }
    AddTestBind(Platform::Key::BackQuote, [] {
        if (Managers::GuiManager* gui = Managers::GuiManager::InstanceIfPresent()) {
            gui->ToggleConsole();
        }
    });
}

void DefaultBinds::ReloadBinds() {
    testBinds.emplace();
    binds.emplace();
    PrepareBinds();
}

void DefaultBinds::RemoveTestBind(Platform::Key keycode) {
    if (testBinds) {
        testBinds->erase(keycode);
    }
}

void DefaultBinds::AddTestBind(Platform::Key keycode, Action action) {
    if (!testBinds) {
        testBinds.emplace();
    }
    // A new key starts with an empty action, which tests as false. Adding A, B and C to one key
    // runs them in that order.
    Action& bound = (*testBinds)[keycode];
    bound = bound ? Action([first = std::move(bound), second = std::move(action)] {
        first();
        second();
    })
                  : std::move(action);
}

void DefaultBinds::AddBind(Platform::Key keycode, Action action) {
    if (!binds) {
        binds.emplace();
    }
    (*binds)[keycode] = std::move(action);
}

void DefaultBinds::TriggerBinds(const Platform::Input& input) const {
    Trigger(binds, input);
}

void DefaultBinds::TriggerTestBinds(const Platform::Input& input) const {
    Trigger(testBinds, input);
}

void DefaultBinds::Trigger(const std::optional<BindMap>& map, const Platform::Input& input) {
    if (!map) {
        return;
    }
    // An action may change the binds (a bind that unbinds): run from a copy of this frame's ones.
    std::vector<Action> due;
    for (const auto& [key, action] : *map) {
        if (action && input.GetKeyDown(key)) {
            due.push_back(action);
        }
    }
    // A bind removed by an earlier action in this list still runs this frame.
    for (const Action& action : due) {
        action();
    }
}

} // namespace Vog::Input
