/*
 * Routes every subscribe, unsubscribe and trigger call to one of three separate buses, held
 * together in one static set. The overload is picked by the listener or token type, so a plain
 * token cannot reach the GUI bus. Triggers do not look for an event manager, while most
 * subscription calls do. Bool and float payloads become text first and then take the same path as
 * string payloads.
 */
#include "framework/managers/EventManager.h"

namespace Vog::Managers {

EventManager::Dictionaries& EventManager::Buses() {
    // Built on the first call, so code that subscribes during start-up finds the buses ready
    // whatever the initialisation order.
    static Dictionaries dictionaries;
    return dictionaries;
}

EventManager::PlainBus::Token EventManager::StartListening(const std::string& eventName,
                                                           PlainBus::Listener listener) {
    if (!Instance()) {
        return {};
    }
    return Buses().eventDictionary.Add(eventName, std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, PlainBus::Token token) {
    // A removal that is ignored leaves the listener on the bus, where later triggers still call
    // it.
    if (Instance()) {
        Buses().eventDictionary.Remove(eventName, token);
    }
}

void EventManager::TriggerEvent(std::string_view eventName) {
    Buses().eventDictionary.Raise(eventName);
}

EventManager::DataBus::Token EventManager::StartListening(const std::string& eventName,
                                                          DataBus::Listener listener) {
    return Buses().vogEventDictionary.Add(eventName, std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, DataBus::Token token) {
    if (Prepared()) {
        Buses().vogEventDictionary.Remove(eventName, token);
    }
}

void EventManager::TriggerEvent(std::string_view eventName, const VogEventData& eventData) {
    Buses().vogEventDictionary.Raise(eventName, eventData);
}

EventManager::GuiBus::Token EventManager::StartListening(const std::string& eventName,
                                                         GuiBus::Listener listener) {
    return Buses().guiEventDictionary.Add(eventName, std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, GuiBus::Token token) {
    if (Instance()) {
        Buses().guiEventDictionary.Remove(eventName, token);
    }
}

void EventManager::TriggerGuiEvent(std::string_view eventName) {
    TriggerGuiEvent(eventName, std::string());
}

void EventManager::TriggerGuiEvent(std::string_view eventName, const std::string& eventData) {
    Buses().guiEventDictionary.Raise(eventName, eventData);
}

void EventManager::TriggerGuiEvent(std::string_view eventName, float eventData) {
    // The converted value is a string, so this lands in the text overload: 2.5 travels as "2.5".
    TriggerGuiEvent(eventName, GuiPayload::FromFloat(eventData));
}

void EventManager::ResetForTesting() {
    // Replaces all three buses at once; tokens handed out earlier no longer stand for a
    // subscription.
    Buses() = Dictionaries{};
}

} // namespace Vog::Managers
