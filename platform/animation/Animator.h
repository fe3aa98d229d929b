#pragma once
// Animator: the stand-in for a key-frame animator. Its controller (content, "animators/<name>") names
// the parameters the animator takes, the states of its first layer and its clips, each clip with a
// length and the events keyed on it. Setting a trigger is what game code does to an animator; the
// stand-in keeps no state machine, it tells who listens which trigger was set.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
GLOOMHALL_ENUM_NAMES(AnimatorParameterType, Float, Int, Bool, Trigger)

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
};

// A call keyed on a clip at `time` seconds, with its parameters.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
    std::string objectReferenceParameter; // a content path, empty for none

    // {time, functionName, and optionally stringParameter, intParameter, floatParameter,
    // objectReferenceParameter}; a bad one is logged at `where` and refused.
    static bool Read(const Json& entry, std::string_view where, AnimationEvent& event);

    bool operator==(const AnimationEvent&) const = default;
};

struct AnimationClip {
    std::string name;
    float length = 1; // seconds
    std::vector<AnimationEvent> events;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<std::string> states; // of layer 0
    std::vector<AnimationClip> clips;

    // A bad entry is logged with the source, its place and the field, and the controller refused.
    static std::shared_ptr<AnimatorController> Read(const Json& json, std::string_view sourceName);
    static std::shared_ptr<AnimatorController> Load(std::string_view contentPath);

    const AnimatorParameter* FindParameter(std::string_view parameterName) const;
    bool HasState(std::string_view stateName) const;
    AnimationClip* FindClip(std::string_view clipName);
    const AnimationClip* FindClip(std::string_view clipName) const;
};

class Animator : public Component {
public:
    // None: the animator plays nothing and has no parameters.
    std::shared_ptr<AnimatorController> runtimeAnimatorController;

    // Told the name of every trigger set on a controller that has it.
    Event<const std::string&> onTriggerSet;

    // A trigger the controller lacks is logged as a warning and does nothing.
    void SetTrigger(const std::string& triggerName);
};

} // namespace Platform
