#pragma once
// CharacterAnimationPlayer: a character's animation player over the enumeration that names its
// animations, with the list of clips each one plays, from content.

#include "game/characters/CharacterAnimationData.h"
#include "game/characters/CharacterSkeletonAnimation.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <fmt/format.h>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

template <Platform::NamedEnum Animation> class CharacterAnimationPlayer : public CharacterSkeletonAnimation {
public:
    std::vector<CharacterAnimationData<Animation>> animations;

    // Plays the animation's clip and runs `afterAnimation` (which may be empty) when it has ended,
    // unless another animation starts first.
    void PlayAnimation(Animation animation, Action afterAnimation = {}) {
        const auto entry = std::find_if(animations.begin(), animations.end(), [animation](const auto& data) {
            return data.animation == animation;
        });
        OnStarting(animation);
        if (entry == animations.end()) {
            SkipMissingAnimation(Platform::EnumNames<Animation>::ToString(animation),
                                 std::move(afterAnimation));
            return;
        }
        PlayClip(entry->animName, entry->isLooping, std::move(afterAnimation));
        OnStarted(animation);
    }
    // The name the turn code uses when it starts a sequence; a sequence is one animation for now.
    void PlayAnimations(Animation first, Action afterAnimation = {}) {
        PlayAnimation(first, std::move(afterAnimation));
    }

    // Reads the figure file ("figures/player" is content/figures/player.json): its clips into the
    // skeleton, its animations into `animations`. Bad entries are logged and left out; returns whether
    // everything was good. Every character of a kind has the same figure, so a figure read clean is
    // shared by the next character built from the same file.
    bool LoadFigure(std::string_view contentPath) {
        const auto figure = FigureFile(contentPath);
        if (!figure) {
            animations.clear();
            return false;
        }
        static Platform::ReadFromSharedJson<Figure> readClean;
        if (const auto known = readClean.Find(contentPath, figure)) {
            skelAnimation->ShareClips(known->clips);
            animations = known->animations;
            return true;
        }
        const bool clipsGood =
            skelAnimation->ReadClips(figure->at("clips"), fmt::format("{}: clips", contentPath));
        const bool animationsGood = ReadCharacterAnimations(figure->at("animations"), contentPath,
                                                            skelAnimation->Clips(), animations);
        if (clipsGood && animationsGood) {
            readClean.Keep(contentPath, figure,
                           std::make_shared<const Figure>(Figure{skelAnimation->Clips(), animations}));
        }
        return clipsGood && animationsGood;
    }

protected:
    struct Figure {
        Platform::SkeletonClipTable clips;
        std::vector<CharacterAnimationData<Animation>> animations;
    };

    // Before the previous follow-up is dropped, and after the clip has been set (not for a missing one).
    virtual void OnStarting(Animation /*animation*/) {}
    virtual void OnStarted(Animation /*animation*/) {}
};
