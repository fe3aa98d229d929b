#pragma once
// AnimationEventsApplier: keeps the events keyed on the clips of key-frame animators, so an authored
// clip that lost or gained one is reported when content is prepared. Each applier is a content file,
// "animationEvents/<name>": its controllers and, for each clip, the events it should have.

#include "platform/animation/Animator.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AnimationEventsApplier {
public:
    // The six values of an event, as content stores them.
    struct AnimationEventWrapper : Platform::AnimationEvent {
        static AnimationEventWrapper Of(const Platform::AnimationEvent& event) { return {event}; }
        Platform::AnimationEvent GetEvent() const { return *this; }
        // All six values alike.
        bool Equals(const Platform::AnimationEvent& event) const { return GetEvent() == event; }
    };
    using ClipEvents = std::vector<std::pair<std::string, std::vector<AnimationEventWrapper>>>;
    struct ControllerEvents {
        std::shared_ptr<Platform::AnimatorController> controller;
        ClipEvents clips; // by clip name, in the order they were stored
    };

    std::string name;
    std::vector<ControllerEvents> events;

    // None, with the problems logged, for a file that cannot be read whole.
    static std::optional<AnimationEventsApplier> Load(std::string_view contentPath);

    // Takes in the events of every clip that has some, adding those not stored yet.
    void Import();
    // One line for each stored event a clip lacks and each clip event not stored; empty when they agree.
    std::string CheckForEvents() const;
    // Forgets every stored clip; the controllers stay.
    void Clear();
    // Pairs every stored clip with its controller's clip. Writing the events into clips is an authoring
    // step, so this changes nothing; a stored clip the controller lacks is reported as a warning.
    void Apply() const;
    int EventCount() const;
};

// The appliers content prepares.
class AnimationEventApplierContentData {
public:
    std::vector<AnimationEventsApplier> animationEvents;

    bool ValidateDataOnPreprocess() const;
    void ApplyToAll() const;
};
