#pragma once
// NamedEvents<Args...>: one bus of the event manager, events looked up by name. An entry is made by
// the first subscription to its name and kept; raising a name nobody follows makes nothing.

#include "platform/core/Event.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Vog::Managers {

template <class... Args> class NamedEvents {
public:
    using Listener = std::function<void(Args...)>;
    // Tokens carry their bus in their type: the same name, and the same token number, may live on
    // several buses at once.
    struct Token : Platform::EventToken {};

    Token Add(const std::string& name, Listener listener) { return {events[name].Add(std::move(listener))}; }

    void Remove(std::string_view name, Token token) {
        if (const auto found = events.find(name); found != events.end()) {
            found->second.Remove(token);
        }
    }

    void Raise(std::string_view name, Args... args) const {
        if (const auto found = events.find(name); found != events.end()) {
            found->second.Raise(args...);
        }
    }

private:
    // Listeners may subscribe to new names while a raise runs; map nodes stay where they are.
    std::map<std::string, Platform::Event<Args...>, std::less<>> events;
};

} // namespace Vog::Managers
