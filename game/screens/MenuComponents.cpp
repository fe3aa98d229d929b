/*
 * Builds the main menu's components from layout properties. Each builder puts its component on the
 * object and then fills the fields; references to other nodes are filled by callbacks given to
 * ResolveNode or AfterBuild, so a field may still be empty when the builder returns. The callbacks
 * hold references to the component's fields, so the component must stay at its address until they
 * have run.
 */
#include "game/screens/MenuComponents.h"

#include "framework/gui/GuiLayoutLoader.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "game/screens/LevelSelectionButton.h"
#include "game/screens/MainMenuPanelComponent.h"
#include "game/screens/SingleScreenMainMenu.h"
#include "platform/core/Object.h"
#include "platform/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace {

using Platform::Object;
using Platform::Ref;
using Vog::Gui::GuiLayoutLoader;
using Vog::Gui::LayoutProps;

void ReadNode(LayoutProps& props, const char* key, Object& self, Ref<Object>& out) {
    props.ResolveNode(key, self, [&out](Object& node) { out = &node; });
}

// A component on a node of the layout; a node without one is the layout's error.
template <class T> void ReadComponentNode(LayoutProps& props, const char* key, Object& self, Ref<T>& out) {
    props.ResolveNode(key, self, [&out, &self, key, &loader = props.Loader()](Object& node) {
        T* component = node.GetComponent<T>();
        // The cast to void gives both branches of the conditional the same type.
        component ? void(out = component)
                  : loader.Error(self.Name() + "." + key, "node " + node.Name() + " has no such component");
    });
}

void ReadNodeList(LayoutProps& props, const char* key, Object& self, std::vector<Ref<Object>>& out) {
    std::vector<std::string> names;
    props.Read(key, names);
    // All slots exist before a callback fills one, so node i lands in slot i. A name that is not
    // found leaves a gap and the rest keep their places: a, b, c without b gives a, empty, c.
    out.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The name is copied because names is gone once this function returns. The key is kept as
        // a bare pointer, so callers must pass a string that outlives the build, such as a
        // literal.
        props.Loader().AfterBuild([&self, &out, i, name = names[i], key, &loader = props.Loader()](Object& root) {
            Object* node = GuiLayoutLoader::FindInLayout(root, self, name);
            node ? void(out[i] = node) : loader.Error(self.Name() + "." + key, "no node named " + name + " in the layout");
        });
    }
}

void AddMainMenu(Object& object, LayoutProps& props) {
    auto& menu = object.AddComponent<SingleScreenMainMenu>();
    Vog::Gui::ReadElementProperties(menu, props);
    ReadNode(props, "leftColumn", object, menu.leftColumn);
    ReadNode(props, "rightColumn", object, menu.rightColumn);
    ReadNode(props, "upPanel", object, menu.upPanel);
    ReadComponentNode(props, "scrollRect", object, menu.scrollRect);
    if (!props.Read("btnTemplate", menu.btnTemplate)) {
        props.Fail("btnTemplate", "the menu needs the layout of its level button");
    }
}

void AddLevelButton(Object& object, LayoutProps& props) {
    auto& button = object.AddComponent<LevelSelectionButton>();
    ReadNodeList(props, "stars", object, button.stars);
    ReadNodeList(props, "starsSlots", object, button.starsSlots);
    ReadNodeList(props, "starsObj", object, button.starsObj);
    ReadNode(props, "completedLevelIcon", object, button.completedLevelIcon);
    ReadNode(props, "lockIcon", object, button.lockIcon);
    ReadComponentNode(props, "levelName", object, button.levelName);
    // The button is handed to SetButton and not stored in a field here, so it needs a callback of
    // its own instead of ReadComponentNode.
    props.ResolveNode("button", object, [&button, &loader = props.Loader()](Object& node) {
        auto* clickable = node.GetComponent<Vog::Gui::VogButton>();
        clickable ? button.SetButton(*clickable)
                  : loader.Error(button.GetObject().Name() + ".button", "node " + node.Name() + " has no VogButton");
    });
}

} // namespace

void RegisterMenuComponents(Vog::Gui::GuiComponentRegistry& registry) {
    registry.Register("SingleScreenMainMenu", AddMainMenu);
    registry.Register("LevelSelectionButton", AddLevelButton);
    registry.Register("MainMenuPanelComponent", [](Object& object, LayoutProps& props) {
        ReadNode(props, "contentPanel", object, object.AddComponent<MainMenuPanelComponent>().contentPanel);
    });
}
