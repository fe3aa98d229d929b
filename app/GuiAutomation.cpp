/*
 * Reports what the interface shows at the moment, and decides whether a finger could press a given
 * element. The driver receives that decision as its check for tap-ui, and the button list in the
 * "gui" section is filtered by the same function, so the dump and the taps agree on what is
 * pressable. The section functions look up the managers afresh on each call, so they can be
 * registered before the interface exists. The console command works the other way: it feeds a line
 * to the console manager, whose last reply then shows in the "console" section.
 */
#include "app/GuiAutomation.h"

#include "app/Driver.h"
#include "app/StateDump.h"
#include "framework/gui/BackgroundManager.h"
#include "framework/gui/ConsoleGuiElement.h"
#include "framework/gui/GuiManager.h"
#include "framework/gui/TextSizeGroup.h"
#include "framework/gui/VogButton.h"
#include "framework/input/InputInfo.h"
#include "framework/managers/ConsoleManager.h"
#include "framework/managers/DeveloperOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenRect.h"

#include <utility>

namespace App {
namespace {

using Json = StateDump::Json;
using Vog::Gui::GuiElement;
using Vog::Gui::VogButton;

// Climbs the parent chain, so an object counts as under itself. A null object gives false, which
// the press check relies on when its ray hits nothing.
bool IsUnder(const Platform::Object* object, const Platform::Object& ancestor) {
    for (; object; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

Json ElementName(const GuiElement* element) {
    return element ? Json(element->GetGUIElemName()) : Json();
}

// Names are listed as found, so two pressable buttons with the same name appear twice.
Json Buttons() {
    Json names = Json::array();
    for (const VogButton* button : Platform::Engine::Current().FindObjectsOfType<VogButton>()) {
        if (!WhyNotPressable(button->GetObject())) {
            names.push_back(button->GetObject().Name());
        }
    }
    return names;
}

// Per size group on screen: its labels' fitted sizes and the largest size each may take.
Json SizeGroups() {
    // A group whose labels are all inactive still gets an entry, with both lists empty.
    Json groups = Json::array();
    for (const Vog::Gui::TextSizeGroup* group : Platform::Engine::Current().FindObjectsOfType<Vog::Gui::TextSizeGroup>()) {
        Json fit = Json::array();
        Json max = Json::array();
        for (const auto& label : group->textComponents) {
            // Skipping a label leaves it out of both lists, so the same index in "fit" and "max"
            // means the same label, though not the same index in textComponents.
            if (label && label->IsActiveAndEnabled()) {
                fit.push_back(label->ResolvedFontSize());
                max.push_back(label->autoSizeMax);
            }
        }
        groups.push_back({{"node", group->GetObject().Name()}, {"fit", fit}, {"max", max}});
    }
    return groups;
}

Json ActiveBackground(const Vog::Managers::GuiManager& gui) {
    const auto* backgrounds = gui.Backgrounds();
    return backgrounds ? Json(backgrounds->ActiveBackground()) : Json();
}

// The lock is passed as a function because it has to be read when the dump is taken, not when the
// section is registered.
Json GuiSection(const std::function<bool()>& locked) {
    const auto* gui = Vog::Managers::GuiManager::InstanceIfPresent();
    if (!gui) {
        return Json();
    }
    return {
        {"screen", ElementName(gui->GetCurrent())},
        {"popup", ElementName(gui->GetCurrentPopup())},
        {"dialog", ElementName(gui->GetCurrentDialog())},
        {"stack", gui->ScreenStackNames()},
        {"opened", gui->OpenedScreens()},
        {"elemToOpen", ElementName(gui->ElemToOpen.Get())},
        {"locked", locked()},
        {"buttons", Buttons()},
        {"background", ActiveBackground(*gui)},
        {"sizeGroups", SizeGroups()},
    };
}

// What typing the line into the console and pressing Enter does; only runs with developer options
// have a console.
Outcome ConsoleLine(const std::string& line) {
    auto* console = Vog::Managers::ConsoleManager::InstanceIfPresent();
    if (!Vog::Managers::DeveloperOptions::Enabled() || !console) {
        // Fail also sets stop, so the script ends here and nothing is typed.
        return Outcome::Fail(ExitCode::ExpectationFailed, "console: the console needs developer options (--dev)");
    }
    console->EnterAsTyped(line);
    return Outcome::Ok();
}

// The texts of the hint bar's shown elements, left to right.
Json HintTexts() {
    Json texts = Json::array();
    // Without a hint bar the result is an empty list, not null.
    if (const Vog::Input::InputInfoController* bar = Vog::Input::InputInfoController::Instance.Get()) {
        for (const auto& info : bar->inputInfoList) {
            if (info && info->GetObject().ActiveInHierarchy() && info->text) {
                texts.push_back(info->text->text);
            }
        }
    }
    return texts;
}

Json ConsoleSection() {
    const auto* console = Vog::Managers::ConsoleManager::InstanceIfPresent();
    if (!console) {
        return Json();
    }
    Json binds = Json::array();
    for (const auto& pair : console->consoleBinds.commandList) {
        binds.push_back({{"key", Platform::EnumNames<Platform::Key>::ToString(pair.key)}, {"command", pair.command}});
    }
    const auto* gui = Vog::Managers::GuiManager::InstanceIfPresent();
    // The console manager can exist before its screen does; then "open" is false, "input" is null
    // and the screen's lists are empty.
    const Vog::Gui::ConsoleGuiElement* screen = gui ? gui->ConsoleGui() : nullptr;
    return {
        {"lastReply", console->LastReply() ? Json(*console->LastReply()) : Json()},
        {"open", screen && screen->IsOpen()},
        {"input", screen ? Json(screen->InputText()) : Json()},
        {"history", screen ? Json(screen->commandStack.stack) : Json::array()},
        {"suggestions", screen ? Json(screen->DropdownOptions()) : Json::array()},
        {"hints", HintTexts()},
        {"binds", binds},
        {"commands", Vog::Managers::ConsoleManager::consoleCommands.size()},
    };
}

} // namespace

// None means pressable. The checks run in order and the first that fails gives the reason, so a
// hidden, locked button is reported as hidden. Each reason starts with a verb, to follow the
// element's name in a message.
std::optional<std::string> WhyNotPressable(const Platform::Object& object) {
    if (!object.ActiveInHierarchy()) {
        return "is hidden (inactive)";
    }
    // An element in the last of a fade counts as hidden: alpha 0.005 is refused, 0.02 goes on to
    // the next checks.
    if (Platform::CanvasGroup::AlphaAt(object) <= 0.01f) {
        return "is hidden (faded out)";
    }
    const auto* button = object.GetComponent<VogButton>();
    if (button && button->CurrentState == VogButton::BtnState::locked) {
        return "is locked";
    }
    const auto* plain = object.GetComponent<Platform::Button>();
    // A VogButton's own answer wins over a plain Button on the same object. An element with
    // neither has no flag to fail, so only its canvas groups can make it non-interactable.
    const bool ownFlag = button ? button->Interactable() : !plain || plain->interactable;
    if (!ownFlag || !Platform::CanvasGroup::InteractableAt(object) || !Platform::CanvasGroup::BlocksRaycastsAt(object)) {
        return "is not interactable";
    }
    const auto* rect = object.GetComponent<Platform::IScreenRect>();
    if (!rect) {
        return "is not an interface element";
    }
    // Only the centre is tested: an element covered just at its edge passes, while one covered at
    // the centre is refused even if its edges are free.
    const Platform::Object* hit = Platform::EventSystem::Raycast(rect->GetScreenRect().Centre());
    // A hit on a child, such as a label inside the button, counts as a hit on the element.
    if (!IsUnder(hit, object)) {
        return hit ? "is covered by " + hit->Name() : "takes no presses (nothing to press at its centre)";
    }
    return std::nullopt;
}

void AddGuiAutomation(Driver& driver, StateDump& dump, std::function<bool()> locked) {
    driver.SetUiTapCheck(WhyNotPressable);
    dump.AddSection("gui", [locked = std::move(locked)] { return GuiSection(locked); });
    driver.AddCommand("console", {Driver::Arg::Value}, [](const ScriptLine& line) { return ConsoleLine(line.Rest(0)); });
    dump.AddSection("console", ConsoleSection);
}

} // namespace App
