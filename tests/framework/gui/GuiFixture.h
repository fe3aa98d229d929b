#pragma once
// Scaffolding for the interface suites: a headless engine with frames of a tenth of a second, a GUI
// manager, and elements built in code with or without an entry and exit animation of a given length.

#include "../managers/ManagersTest.h"
#include "framework/gui/GuiManager.h"
#include "framework/gui/UiAnimations.h"
#include "framework/gui/VogButton.h"
#include "framework/managers/ContentManager.h"
#include "platform/core/Object.h"
#include "platform/services/Resources.h"
#include "platform/ui/CanvasGroup.h"

#include <string>

namespace GuiTest {

using Vog::Gui::Animation;
using Vog::Gui::AnimationPoint;
using Vog::Gui::UiAnimations;
using Vog::Gui::VogUiAnimationsWrapper;
using Vog::Managers::GuiManager;

// What a finger (or the game) does to a button, by a short name: "down", "up", "exit", "enter",
// "click", "lock", "select", "normal" (reset), "off" (not interactable).
inline void SendToButton(Vog::Gui::VogButton& button, const std::string& event) {
    const Platform::PointerEventData data;
    if (event == "down") button.OnPointerDown(data);
    if (event == "up") button.OnPointerUp(data);
    if (event == "exit") button.OnPointerExit(data);
    if (event == "enter") button.OnPointerEnter(data);
    if (event == "click") button.OnPointerClick(data);
    if (event == "lock") button.SetLockedState();
    if (event == "select") button.ApplySelectedState(true);
    if (event == "normal") button.ResetState();
    if (event == "off") button.SetInteractable(false);
}

class GuiFixture : public ManagersTest::ManagersTest {
protected:
    GuiManager& gui = Platform::CreateObject("GuiManager").AddComponent<GuiManager>();

    static Animation Fade(std::string trigger, float time, float alpha) {
        AnimationPoint point;
        point.time = time;
        point.alphaAnimation = true;
        point.alpha = alpha;
        return {std::move(trigger), false, {point}};
    }

    // An element of kind T under `container`, named "<kind>.<name>"; with `animation` > 0 its entry
    // and exit last that long.
    template <class T> T& Make(const std::string& objectName, Platform::Object* container, float animation = 0) {
        Platform::Object& object = Platform::CreateObject(objectName, container);
        object.AddComponent<Platform::CanvasGroup>();
        T& element = object.AddComponent<T>();
        if (animation > 0) {
            auto& animations = object.AddComponent<UiAnimations>();
            animations.animations = {Fade("EnterOnTrigger", animation, 1), Fade("ExitOnTrigger", animation, 0)};
            element.enableAppearanceAnims = true;
            element.onEnter = VogUiAnimationsWrapper{{&animations}, "Enter", {}};
            element.onExit = VogUiAnimationsWrapper{{&animations}, "Exit", {}};
        }
        object.SetActive(false);
        return element;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }
};

// The game's content, its content data read afresh.
class WithContent : public GuiFixture {
protected:
    WithContent() {
        Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
        Vog::Managers::ContentManager::ClearCacheForTesting();
    }
    ~WithContent() override {
        Platform::Resources::SetContentRoot({});
        Vog::Managers::ContentManager::ClearCacheForTesting();
    }
};

} // namespace GuiTest
