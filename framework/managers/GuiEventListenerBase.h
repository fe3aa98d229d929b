#pragma once
// GuiEventListenerBase: a component on an interface object that follows one name of the GUI bus while
// it is enabled; subclasses turn the text payload into their own event, whose targets content sets.

#include "framework/managers/EventManager.h"
#include "platform/core/Component.h"

#include <string>

namespace Vog::Managers {

class GuiEventListenerBase : public Platform::Component {
public:
    // The GUI-bus name to follow.
    std::string updateEventName;
    // Honoured by the listeners that follow their event from an explicit start instead of their
    // enabled state.
    bool alwaysListen = false;

    // The callback on the GUI bus.
    virtual void EventWrapper(const std::string& /*value*/) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual bool FollowsEnabledState() const { return true; }
    // Subscribes once, however often it is called.
    void Listen();
    // Only a prepared event manager is asked to unsubscribe.
    void StopListeningIfPrepared();

private:
    EventManager::GuiBus::Token subscription;
};

} // namespace Vog::Managers
