#pragma once
// What the driver and the state dump know of the interface: whether a finger could press an element
// now (tap-ui refuses, naming why, when it could not), and the dump's "gui" section.

#include <functional>
#include <optional>
#include <string>

namespace Platform {
class Object;
}

namespace App {

class Driver;
class StateDump;

// Why a finger could not press this interface element now; none when it could.
std::optional<std::string> WhyNotPressable(const Platform::Object& object);
// `locked` tells whether the game has locked its buttons (the GUI lock events).
void AddGuiAutomation(Driver& driver, StateDump& dump, std::function<bool()> locked);

} // namespace App
