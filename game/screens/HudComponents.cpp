/*
 * Turns layout entries into the gameplay screen's components and registers each builder under its
 * type name. A builder adds its component and reads its properties at once, but work that needs
 * other nodes waits for AfterBuild, when the layout's nodes exist.
 */
#include "game/screens/HudComponents.h"

#include "framework/gui/GuiLayoutLoader.h"
#include "game/screens/HudPieces.h"
#include "game/screens/SingleScreenGameplay.h"
#include "platform/core/Object.h"

namespace GameScreens {
namespace {

using Platform::Object;
using Vog::Gui::GuiLayoutLoader;
using Vog::Gui::LayoutProps;

void AddGameplayScreen(Object& object, LayoutProps& props) {
    auto& screen = object.AddComponent<SingleScreenGameplay>();
    Vog::Gui::ReadElementProperties(screen, props);
    // A Ref instead of a plain pointer lets the callback skip a screen that is gone by then.
    const Platform::Ref<SingleScreenGameplay> self(&screen);
    props.Loader().AfterBuild([self](Object&) {
        if (self) {
            self->FindPieces();
        }
    });
}

void AddJitter(Object& object, LayoutProps& props) {
    auto& jitter = object.AddComponent<TextApplierJitter>();
    props.Read("angleMultiplier", jitter.angleMultiplier);
    props.Read("speedMultiplier", jitter.speedMultiplier);
    props.Read("curveScale", jitter.curveScale);
}

// The faces are nodes under the button; a missing one is the layout's error.
void AddSwapImage(Object& object, LayoutProps& props) {
    auto& swap = object.AddComponent<SwapImage>();
    std::string door = "Image.DoorFace";
    std::string map = "Image.MapFace";
    props.Read("doorImage", door);
    props.Read("mapImage", map);
    props.Read("isMap", swap.isMap);
    // The names are copied because the locals are gone when this runs; swap and the loader are
    // held by reference and must still exist then.
    props.Loader().AfterBuild([&swap, door, map, &loader = props.Loader()](Object& root) {
        swap.doorImage = GuiLayoutLoader::FindInLayout(root, swap.GetObject(), door);
        swap.mapImage = GuiLayoutLoader::FindInLayout(root, swap.GetObject(), map);
        if (!swap.doorImage || !swap.mapImage) {
            // With both faces missing, only the door is named.
            loader.Error(swap.GetObject().Name() + ".SwapImage", "no node " + (swap.doorImage ? map : door));
            return;
        }
        // Applies the isMap read above, since setting the field alone switches no node.
        swap.ShowMapOpen(swap.isMap);
    });
}

template <class T> void AddPlain(Object& object, LayoutProps&) {
    object.AddComponent<T>();
}

} // namespace

void RegisterHudComponents(Vog::Gui::GuiComponentRegistry& registry) {
    registry.Register("SingleScreenGameplay", AddGameplayScreen);
    // The names listed here match those FindLooks looks for, so rename both together.
    registry.Register("HeartElement", AddPlain<HeartElement>, {"Filled", "Stroked"});
    registry.Register("StarElement", AddPlain<StarElement>, {"Filled", "Stroked"});
    registry.Register("PlayerInfoBox", AddPlain<PlayerInfoBox>, {"TextApplier.SenseText", "TextApplier.SenseLine"});
    registry.Register("TextApplierJitter", AddJitter);
    registry.Register("SwapImage", AddSwapImage);
}

} // namespace GameScreens
