#pragma once
// SkeletonBase: what a figure in the world (SkeletonAnimation) and one on the interface
// (SkeletonGraphic) share: the clip table, the animation state and laying its pose on the parts below.
// The pose is laid relative to where the parts stand without it: anything else may move or recolour
// them as well, and the skeleton adds only its share.

#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonClipTable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Platform {

class SkeletonBase : public Component {
public:
    // `kind` names the figure's component in the log.
    explicit SkeletonBase(std::string_view kind) : kind(kind), state(clips) {}

    // Multiplies the time the state advances by.
    float timeScale = 1;
    // The whole figure's opacity, laid over every pose (0 hides it without touching its parts).
    float alpha = 1;

    // The figure's clip table, from content; a bad entry is logged (file, entry, field) and left out.
    bool ReadClips(const Json& table, std::string_view sourceName) { return clips.Read(table, sourceName); }
    bool LoadClips(std::string_view contentPath) { return clips.Load(contentPath); }
    // Plays from a table read before, for another figure of the same kind.
    void ShareClips(const SkeletonClipTable& table) { clips = table; }
    const SkeletonClipTable& Clips() const { return clips; }

    AnimationState& State() { return state; }

    // The stand-in's bones are the parts below the figure, by object name: the first of that name, depth
    // first; none when there is no such part.
    Object* FindBone(std::string_view boneName) const;

    // Takes the pose off the parts: they stand as they were set up, until the next Apply.
    void SetToSetupPose();
    // Lays the state's pose on the parts now.
    void Apply();

    void Awake() override;

protected:
    // One part the skeleton poses, remembered from the first time the skeleton sees it.
    template <class Part> struct Posed {
        Ref<Part> part{};
        Vector2 offset{};   // what the skeleton added to the position
        float rotation = 0; // and to the rotation
        Color base{};       // the colour without the skeleton's tint
        Color shown{};      // the colour the skeleton last gave it
    };

    // Every Part below the figure, new ones remembered, destroyed ones forgotten.
    template <class Part> std::vector<Posed<Part>>& Gather(std::vector<Posed<Part>>& posed) {
        std::erase_if(posed, [](const auto& entry) { return !entry.part; });
        for (Part* part : GetObject().template GetComponentsInChildren<Part>(true)) {
            const bool known =
                std::any_of(posed.begin(), posed.end(), [part](const auto& e) { return e.part == part; });
            if (!known) {
                posed.push_back({.part = part, .base = part->color, .shown = part->color});
            }
        }
        return posed;
    }
    // The part's colour under the pose. A colour someone else has set since the skeleton last tinted
    // it is the new colour to tint.
    template <class Part> static Color Tint(Posed<Part>& entry, const Pose& pose) {
        if (!(entry.part->color == entry.shown)) {
            entry.base = entry.part->color;
        }
        const Color& base = entry.base;
        entry.shown = {Lerp(base.r, pose.tint.r, pose.flash), Lerp(base.g, pose.tint.g, pose.flash),
                       Lerp(base.b, pose.tint.b, pose.flash), base.a * pose.alpha};
        return entry.shown;
    }

    // Advances the state by `delta` seconds (times timeScale) and applies it.
    void Advance(double delta);
    virtual void Lay(const Pose& pose) = 0;

private:
    std::string_view kind;
    SkeletonClipTable clips;
    AnimationState state;
};

} // namespace Platform
