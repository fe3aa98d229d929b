#pragma once
// SkeletonClip: one clip of a figure's table, with the procedural pose that stands in for its keyed
// bones. Clip tables are content: an array of {name, duration, loop, pose, amplitude?, color?}.

#include "platform/render/Color.h"
#include "platform/services/EnumNames.h"

#include <string>

namespace Platform {

// How a pose moves the figure's sprites, as authored in clip tables.
enum class PoseKind {
    bob,   // rises and settles, once a pass: idle breathing, walking
    lunge, // darts forward (the way the sprite faces) and back: attacks
    shake, // jitters sideways, dying down: being hit
    flash, // tints towards a colour and back: damage, pick-ups
    fade,  // fades out over the clip and stays faded: vanishing
    fall,  // tips over and sinks, and stays down: death
};
GLOOMHALL_ENUM_NAMES(PoseKind, bob, lunge, shake, flash, fade, fall)

struct SkeletonClip {
    std::string name;
    double duration = 1; // seconds of one pass
    bool loop = false;   // the table's default; SetAnimation and AddAnimation choose for each play
    PoseKind pose = PoseKind::bob;
    float amplitude = 1;          // world units for moves, degrees/90 for falls, 0..1 for tints and fades
    Color color = Color::White(); // the tint of a flash

    // The amplitude a pose has when the table gives none.
    static float DefaultAmplitude(PoseKind pose);
};

} // namespace Platform
