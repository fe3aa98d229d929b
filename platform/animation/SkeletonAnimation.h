#pragma once
// Animation: the stand-in for skeletal animation. A figure has a table of clips (SkeletonClipTable),
// each with a procedural pose (bob, lunge, shake, flash, fade, fall); its animation state sets and
// queues them on tracks and reports completions (AnimationState, TrackEntry); the SkeletonAnimation
// component plays the state on the SpriteRenderers below the figure's object, so play is visible.

#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonClipTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

#include <string_view>
#include <vector>

namespace Platform {

// The pose is laid over the sprites relative to where they stand without it: anything else may move
// or recolour them as well (the game walks the figure about), and the skeleton adds only its share.
class SkeletonAnimation : public Component {
public:
    SkeletonAnimation() : state(clips) {}

    // Multiplies the game time the state advances by.
    float timeScale = 1;
    // The whole figure's opacity, laid over every pose (0 hides it without touching its sprites).
    float alpha = 1;

    // The figure's clip table, from content; a bad entry is logged (file, entry, field) and left out.
    bool ReadClips(const Json& table, std::string_view sourceName) { return clips.Read(table, sourceName); }
    bool LoadClips(std::string_view contentPath) { return clips.Load(contentPath); }
    const SkeletonClipTable& Clips() const { return clips; }

    AnimationState& State() { return state; }

    // Takes the pose off the sprites: they stand as they were set up, until the next Apply.
    void SetToSetupPose();
    // Lays the state's pose on the sprites now.
    void Apply();

    void Awake() override;
    // Advances the state by this frame's game time and applies it.
    void Update() override;

private:
    struct PosedSprite {
        Ref<SpriteRenderer> sprite{};
        Vector2 offset{};   // what the skeleton added to the position
        float rotation = 0; // and to the rotation
        Color base{};       // the colour without the skeleton's tint
        Color shown{};      // the colour the skeleton last gave it
    };

    // Every sprite below the figure, each remembered from the first time the skeleton sees it.
    std::vector<PosedSprite>& Sprites();
    static void Lay(PosedSprite& entry, SpriteRenderer& sprite, const Pose& pose);

    SkeletonClipTable clips;
    AnimationState state;
    std::vector<PosedSprite> posed;
};

} // namespace Platform
