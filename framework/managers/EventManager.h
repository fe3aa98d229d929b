#pragma once
// EventManager: the application-wide publish/subscribe hub, keyed by event name, so that senders and
// receivers need no reference to each other. Three independent buses: plain (no argument), data (a
// VogEventData) and GUI (a string, turned back into values by the GUI event listeners).
//
// A callback has no identity to compare, so subscribing returns a token and unsubscribing takes it.
// The buses are static and outlive every engine and scene: a subscriber removes itself when it goes.

#include "framework/managers/GuiPayload.h"
#include "framework/managers/Manager.h"
#include "framework/managers/NamedEvents.h"
#include "framework/managers/VogEventData.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

namespace Vog::Managers {

class EventManager : public Manager<EventManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::EventManager";

    using PlainBus = NamedEvents<>;
    using DataBus = NamedEvents<const VogEventData&>;
    using GuiBus = NamedEvents<const std::string&>;

    // Plain bus. Subscribing needs an event manager: without one the subscription is dropped (a none
    // token), and unsubscribing is ignored.
    static PlainBus::Token StartListening(const std::string& eventName, PlainBus::Listener listener);
    static void StopListening(std::string_view eventName, PlainBus::Token token);
    static void TriggerEvent(std::string_view eventName);

    // Data bus. Subscribing works without an event manager; unsubscribing only once one is prepared.
    static DataBus::Token StartListening(const std::string& eventName, DataBus::Listener listener);
    static void StopListening(std::string_view eventName, DataBus::Token token);
    static void TriggerEvent(std::string_view eventName, const VogEventData& eventData);

    // GUI bus. Subscribing works without an event manager; unsubscribing needs one.
    static GuiBus::Token StartListening(const std::string& eventName, GuiBus::Listener listener);
    static void StopListening(std::string_view eventName, GuiBus::Token token);
    // With the empty payload.
    static void TriggerGuiEvent(std::string_view eventName);
    static void TriggerGuiEvent(std::string_view eventName, const std::string& eventData);
    static void TriggerGuiEvent(std::string_view eventName, float eventData);
    // Only a real bool: a string literal or a number must not turn into "True".
    template <std::same_as<bool> Bool>
    static void TriggerGuiEvent(std::string_view eventName, Bool eventData) {
        TriggerGuiEvent(eventName, GuiPayload::FromBool(eventData));
    }

    // Every subscription on every bus is gone; for tests, which need a clean start.
    static void ResetForTesting();

private:
    struct Dictionaries {
        PlainBus eventDictionary;
        DataBus vogEventDictionary;
        GuiBus guiEventDictionary;
    };
    // Made on the first use of the class, before any instance exists, and kept for the whole run.
    static Dictionaries& Buses();
};

} // namespace Vog::Managers
