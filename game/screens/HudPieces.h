#pragma once
// The small pieces of the gameplay screen: a heart and a star slot that show one of two looks, the
// danger-sense box that types its flavour text letter by letter, the letter wobble of the sense texts,
// and the map button's two faces.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Label;
}
namespace Vog::Gui {
class TextApplier;
}

// Two looks of one slot, children "Filled" and "Stroked"; exactly one shows.
class TwoLookSlot : public Vog::Managers::ComponentWrapper {
public:
    Platform::Ref<Platform::Object> filled;
    Platform::Ref<Platform::Object> stroked;

    void DisplayFilled() { Show(true); }
    void DisplayStroked() { Show(false); }
    bool ShowsFilled() const { return filled && filled->ActiveSelf(); }
    // Finds the looks not set yet among the children (a layout builds them after the slot).
    void FindLooks();

private:
    void Show(bool isFilled);
};

class HeartElement : public TwoLookSlot {
public:
    static constexpr std::string_view GUI_NAME = "HeartElement";
    // A heart starts filled.
    void Start() override { DisplayFilled(); }
};

class StarElement : public TwoLookSlot {
public:
    static constexpr std::string_view GUI_NAME = "StarElement";
};

// The danger-sense box: the flavour text typed out one letter every 0.025 s of game time, in white, or
// in yellow for a monster, with the sense line beneath.
class PlayerInfoBox : public Vog::Managers::ComponentWrapper {
public:
    static constexpr std::string_view GUI_NAME = "PlayerInfoBox";
    static constexpr float LETTER_DELAY = 0.025f;
    static constexpr Platform::Color MONSTER_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    Platform::Ref<Vog::Gui::TextApplier> textBox;
    Platform::Ref<Vog::Gui::TextApplier> thirdEyeBox;

    // A running typing is replaced at once.
    void SetText(const std::string& standard, bool monster, const std::string& sense);
    Vog::Gui::TextApplier* TextBox() const { return textBox.Get(); }
    // The whole text being typed, shown or not.
    const std::string& TextToShow() const { return textToShow; }
    bool IsTyping() const { return typing; }
    // Finds "TextApplier.SenseText" and "TextApplier.SenseLine" under it.
    void FindTexts();

    // Disabled mid-typing: the rest of the text at once.
    void OnDisable() override;

private:
    static constexpr const char* TYPING_ROUTINE = "typing";
    Platform::Routine TypeText(std::string sense);
    void Show(Vog::Gui::TextApplier* text, const std::string& value);

    std::string textToShow;
    bool typing = false;
};

// The letter wobble of every rich-text label under it: still until started.
class TextApplierJitter : public Vog::Managers::ComponentWrapper {
public:
    static constexpr std::string_view GUI_NAME = "TextApplierJitter";

    float angleMultiplier = 0;
    float speedMultiplier = 1;
    float curveScale = 10;

    void StartJitter();
    void StopJitter();
    bool IsJittering() const { return jittering; }
    // The labels under it, as they stand once the layout is built.
    void CollectTexts();

private:
    void Apply(bool on, float curve, float angle, float speed);

    std::vector<Platform::Ref<Platform::Label>> texts;
    bool jittering = false;
};

// The map button's faces: the map while the rooms are shown, the door once the map is open (to go back).
class SwapImage : public Vog::Managers::ComponentWrapper {
public:
    static constexpr std::string_view GUI_NAME = "SwapImage";

    Platform::Ref<Platform::Object> doorImage;
    Platform::Ref<Platform::Object> mapImage;
    // The map is open: the door face shows.
    bool isMap = true;

    void SwapImages() { ShowMapOpen(!isMap); }
    void ShowMapOpen(bool mapOpen);
};
