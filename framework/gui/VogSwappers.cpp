/*
 * Turns a button state into something visible: each Show asks CurrentSet for the style set at
 * currentIdx and writes that set's entry to an image or text applier. With no set at the index, or
 * no target, the look stays as it was. The sprite swapper also falls back to its normal sprite,
 * looks again for a missing image, and redraws as soon as its set is switched.
 */
#include "framework/gui/VogSwappers.h"

#include "platform/services/Log.h"

namespace Vog::Gui {
// The pointer leads into the swapper's own vector, so don't keep it past a change to the sets.
// With two sets, index 2 or -1 is logged and gives null.
template <class States> const States* VogGuiSwapper<States>::CurrentSet() const {
    const std::vector<States>& sets = Sets();
    if (currentIdx < 0 || currentIdx >= static_cast<int>(sets.size())) {
        Platform::Log::Error(std::string(TypeName()) + "." + GetObject().Name() +
                             " - no style set at index " + std::to_string(currentIdx) + " (it has " +
                             std::to_string(sets.size()) + ")");
        return nullptr;
    }
    return &sets[static_cast<std::size_t>(currentIdx)];
}

// CurrentSet has its body here and not in the header, so a swapper over a new States type needs
// its own line here to link.
template class VogGuiSwapper<ButtonSpriteStates>;
template class VogGuiSwapper<ImageColorStates>;
template class VogGuiSwapper<TextApplierStates>;

// ---- sprites ----------------------------------------------------------------------------------

void VogSpriteSwapper::SwitchType(int newState) {
    currentIdx = newState;
    Show(state);
}

void VogSpriteSwapper::Show(SpriteSwapperState shown) {
    const ButtonSpriteStates* set = CurrentSet();
    if (!set) {
        return;
    }
    // A pressed state with no sprite shows normalState; if that is empty too, the image keeps what
    // it has.
    const std::string& sprite = set->For(shown).empty() ? set->normalState : set->For(shown);
    if (sprite.empty()) {
        Platform::Log::Warning("VogSpriteSwapper - NormalState doesn't exists!");
        return;
    }
    SetSprite(sprite);
}

void VogSpriteSwapper::SetSprite(const std::string& sprite) {
    if (!image) {
        Platform::Log::Warning("VogSpriteSwapper." + GetObject().Name() +
                               " - Image reference is null. Resolving.");
        FindTarget();
    }
    if (!image) {
        Platform::Log::Error("VogSpriteSwapper." + GetObject().Name() +
                             " - Couldn't resolve image reference.");
        return;
    }
    image->sprite = sprite;
}

// ---- colours and styles -----------------------------------------------------------------------

void VogImageColorSwapper::Show(SpriteSwapperState shown) {
    const ImageColorStates* set = CurrentSet();
    if (set && image) {
        image->color = set->For(shown);
    }
}

void VogTextApplierColorSwapper::Show(SpriteSwapperState shown) {
    const ImageColorStates* set = CurrentSet();
    if (set && textApplier) {
        textApplier->ChangeColor(set->For(shown));
    }
}

void VogTextApplierSwapper::Show(SpriteSwapperState shown) {
    const TextApplierStates* set = CurrentSet();
    if (set && textApplier) {
        textApplier->SetStyle(set->For(shown));
    }
}

} // namespace Vog::Gui
