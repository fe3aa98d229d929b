/*
 * Drives a progress bar and its label for a loading screen; a missing bar or label turns the call
 * into nothing.
 */
#include "framework/gui/GenericScreens.h"

#include "framework/gui/TextApplier.h"
#include "framework/managers/I18n.h"
#include "platform/ui/Slider.h"

namespace Vog::Gui {

void SingleProgressBarScreen::SetProgress(float progress) {
    if (progressBar) {
        progressBar->SetValue(progress);
    }
}

void SingleProgressBarScreen::Reset() {
    if (progressBar) {
        progressBar->minValue = 0;
        progressBar->maxValue = 1;
        progressBar->SetValue(0);
    }
}

void SingleProgressBarScreen::ShowText(const std::string& key) {
    // An empty key leaves the label's text as it was.
    if (progressLabel && !key.empty()) {
        progressLabel->SetText(Managers::I18n::Instance().Translate(key));
    }
}

} // namespace Vog::Gui
