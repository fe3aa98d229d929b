#pragma once
// The button's swappers: companions that restyle a button per state from one of several style sets
// (a sprite, an image colour, a text colour or a text style per state). `SwitchType` picks the set, so
// one button can change its whole look (on / off, chosen / not) without losing its state machine.

#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vog::Gui {

class IVogGuiSwapper {
public:
    virtual ~IVogGuiSwapper() = default;
    virtual void SwitchType(int newState) = 0;
};

enum class SpriteSwapperState { Normal = 0, Pressed = 1, Selected = 2, Locked = 3 };

// One style set: what the button shows in each of its four states.
template <class T> struct SwapperStates {
    T normalState{};
    T pressedState{};
    T selectedState{};
    T lockedState{};

    const T& For(SpriteSwapperState state) const {
        switch (state) {
        case SpriteSwapperState::Pressed:
            return pressedState;
        case SpriteSwapperState::Selected:
            return selectedState;
        case SpriteSwapperState::Locked:
            return lockedState;
        case SpriteSwapperState::Normal:
            break;
        }
        return normalState;
    }
};

// Art names; an empty one is a sprite the set lacks.
struct ButtonSpriteStates : SwapperStates<std::string> {};
struct ImageColorStates : SwapperStates<Platform::Color> {};
struct TextApplierStates : SwapperStates<GuiFontStyle> {};

// What the four swappers share: the state operations pick the set at `currentIdx` and show its entry.
template <class States>
class VogGuiSwapper : public Managers::ComponentWrapper,
                      public IVogGuiSwapper,
                      public IVogBtnAdditionalEffects {
public:
    int currentIdx = 0;
    // The state last applied; remembered even when nothing could be shown.
    SpriteSwapperState state = SpriteSwapperState::Normal;

    void ApplyNormalState() override { Apply(SpriteSwapperState::Normal); }
    void ApplyPressedState() override { Apply(SpriteSwapperState::Pressed); }
    void ApplySelectedState() override { Apply(SpriteSwapperState::Selected); }
    void ApplyLockedState() override { Apply(SpriteSwapperState::Locked); }
    void SwitchType(int newState) override { currentIdx = newState; }

    // Finds its target again (its container was set after it woke) and shows the normal look.
    void Retarget() {
        FindTarget();
        ApplyNormalState();
    }
    void Awake() override { Retarget(); }
    // A label restyles itself as it wakes, after the button above it: the button's look is shown again.
    void Start() override { Apply(state); }

protected:
    void Apply(SpriteSwapperState newState) {
        state = newState;
        Show(newState);
    }

    virtual const std::vector<States>& Sets() const = 0;
    virtual void FindTarget() = 0;
    virtual void Show(SpriteSwapperState shown) = 0;
    virtual std::string_view TypeName() const = 0;

    // The set in use; none, with an error for the layout's author, when there is no set at the index.
    const States* CurrentSet() const;
};

// The image on `spriteContainer`, else on the swapper's own object.
template <class States> class VogImageSwapper : public VogGuiSwapper<States> {
public:
    Platform::Ref<Platform::Image> image;
    Platform::Ref<Platform::Object> spriteContainer;

protected:
    void FindTarget() override {
        image =
            (spriteContainer ? *spriteContainer : this->GetObject()).template GetComponent<Platform::Image>();
    }
};

// The text applier on `textContainer`, else on the swapper's own object.
template <class States> class VogTextSwapper : public VogGuiSwapper<States> {
public:
    Platform::Ref<TextApplier> textApplier;
    Platform::Ref<Platform::Object> textContainer;

protected:
    void FindTarget() override {
        textApplier =
            (textContainer ? *textContainer : this->GetObject()).template GetComponent<TextApplier>();
    }
};

class VogSpriteSwapper : public VogImageSwapper<ButtonSpriteStates> {
public:
    std::vector<ButtonSpriteStates> sprites;

    // The new set shows the state the button is in.
    void SwitchType(int newState) override;

protected:
    const std::vector<ButtonSpriteStates>& Sets() const override { return sprites; }
    void Show(SpriteSwapperState shown) override;
    std::string_view TypeName() const override { return "VogSpriteSwapper"; }

private:
    void SetSprite(const std::string& sprite);
};

class VogImageColorSwapper : public VogImageSwapper<ImageColorStates> {
public:
    std::vector<ImageColorStates> colors;

protected:
    const std::vector<ImageColorStates>& Sets() const override { return colors; }
    void Show(SpriteSwapperState shown) override;
    std::string_view TypeName() const override { return "VogImageColorSwapper"; }
};

class VogTextApplierColorSwapper : public VogTextSwapper<ImageColorStates> {
public:
    std::vector<ImageColorStates> colors;

protected:
    const std::vector<ImageColorStates>& Sets() const override { return colors; }
    void Show(SpriteSwapperState shown) override;
    std::string_view TypeName() const override { return "VogTextApplierColorSwapper"; }
};

class VogTextApplierSwapper : public VogTextSwapper<TextApplierStates> {
public:
    std::vector<TextApplierStates> states;

protected:
    const std::vector<TextApplierStates>& Sets() const override { return states; }
    void Show(SpriteSwapperState shown) override;
    std::string_view TypeName() const override { return "VogTextApplierSwapper"; }
};

} // namespace Vog::Gui
