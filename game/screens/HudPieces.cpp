/*
 * Switches the HUD's small pieces between looks and types the danger-sense text. The slots, the
 * sense box and the wobble find their targets under their own object, and later steps skip an
 * empty reference, so the Find and Collect methods must run before showing has any effect. In
 * PlayerInfoBox, SetText starts TypeText as a named routine; textToShow holds the full text and
 * typing tells whether it is still being written, which lets OnDisable finish it.
 */
#include "game/screens/HudPieces.h"

#include "framework/gui/TextApplier.h"
#include "platform/core/Routine.h"
#include "platform/services/Log.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

namespace {

Platform::Object* ChildNamed(const Platform::Object& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        if (parent.Child(i).Name() == name) {
            return &parent.Child(i);
        }
    }
    return nullptr;
}

template <class T> T* PieceNamed(const Platform::Object& root, std::string_view name) {
    for (T* piece : root.GetComponentsInChildren<T>(true)) {
        if (piece->GetObject().Name() == name) {
            return piece;
        }
    }
    return nullptr;
}

} // namespace

// Only empty references are filled, so a look set beforehand is kept and the method can be called
// again.
void TwoLookSlot::FindLooks() {
    if (!filled) {
        filled = ChildNamed(GetObject(), "Filled");
    }
    if (!stroked) {
        stroked = ChildNamed(GetObject(), "Stroked");
    }
}

void TwoLookSlot::Show(bool isFilled) {
    if (filled) {
        filled->SetActive(isFilled);
    }
    if (stroked) {
        stroked->SetActive(!isFilled);
    }
}

void PlayerInfoBox::FindTexts() {
    textBox = PieceNamed<Vog::Gui::TextApplier>(GetObject(), "TextApplier.SenseText");
    thirdEyeBox = PieceNamed<Vog::Gui::TextApplier>(GetObject(), "TextApplier.SenseLine");
}

void PlayerInfoBox::SetText(const std::string& standard, bool monster, const std::string& sense) {
    Platform::Log::Info(fmt::format("Monster: {0}, {1} ", monster, standard));
    // Otherwise the old typing would go on writing its own copy of the earlier text over the new
    // one.
    TryStopRoutine(TYPING_ROUTINE);
    if (textBox) {
        // Only the face takes the colour: the shadow under it stays the style's.
        for (const auto& label : textBox->Texts()) {
            if (label && label->GetObject().Name() == "Text.White") {
                label->color = monster ? MONSTER_COLOR : Platform::Color::White();
            }
        }
    }
    textToShow = standard;
    typing = true;
    // A hidden box types nothing: the whole text waits there for when it shows.
    if (!TryStartRoutine(TYPING_ROUTINE, TypeText(sense))) {
        typing = false;
        Show(textBox.Get(), textToShow);
        Show(thirdEyeBox.Get(), sense);
    }
}

// The sense text is taken by value because the routine outlives the call that started it.
Platform::Routine PlayerInfoBox::TypeText(std::string sense) {
    const std::string text = textToShow;
    Show(thirdEyeBox.Get(), sense);
    if (text.empty()) {
        // The loop below does not run for an empty text, so the previous one is cleared here.
        Show(textBox.Get(), text);
    }
    // A letter at a time, never half of one: the flavour texts are not all plain ASCII.
    for (std::size_t end = 0; end < text.size();) {
        // The offset counts bytes: for "é!" it goes 0, 2, 3, showing "é" and then "é!".
        end = Platform::Utf8::Next(text, end);
        Show(textBox.Get(), text.substr(0, end));
        co_await Platform::Wait::Seconds(LETTER_DELAY);
    }
    typing = false;
}

void PlayerInfoBox::Show(Vog::Gui::TextApplier* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void PlayerInfoBox::OnDisable() {
    if (typing) {
        typing = false;
        Show(textBox.Get(), textToShow);
    }
}

void TextApplierJitter::CollectTexts() {
    texts.clear();
    for (Platform::Label* label : GetObject().GetComponentsInChildren<Platform::Label>(true)) {
        texts.emplace_back(label);
    }
    // A fresh list starts still, so StartJitter must come after this.
    Apply(false, 0, 0, 0);
}

void TextApplierJitter::StartJitter() {
    // The arguments go curve, angle, speed, unlike the order of the fields; a changed field takes
    // effect at the next start.
    Apply(true, curveScale, angleMultiplier, speedMultiplier);
}

void TextApplierJitter::StopJitter() {
    Apply(false, 0, 0, 0);
}

void TextApplierJitter::Apply(bool on, float curve, float angle, float speed) {
    jittering = on;
    for (const auto& label : texts) {
        if (label) {
            label->jitter = Platform::JitterSettings{on, curve, angle, speed};
        }
    }
}

void SwapImage::ShowMapOpen(bool mapOpen) {
    isMap = mapOpen;
    if (doorImage) {
        doorImage->SetActive(isMap);
    }
    if (mapImage) {
        mapImage->SetActive(!isMap);
    }
}
